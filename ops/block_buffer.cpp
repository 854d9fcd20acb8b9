/*
 * Moves residues between a record and the block buffer, both of which hold their first residue at
 * index 1.
 */
#include "ops/block_buffer.h"

#include <algorithm>

namespace koru {

void copyMarkedStretch(BlockState& block, const SequenceRecord& record) {
  block.blockLength = block.markEnd - block.markStart;
  block.blockBuffer.resize(static_cast<std::size_t>(block.blockLength) + 1);
  std::copy_n(record.residues.data() + block.markStart, block.blockLength,
              block.blockBuffer.data() + 1);
}

void cutMarkedStretch(BlockState& block, SequenceRecord& record) {
  copyMarkedStretch(block, record);
  const int length = record.length;
  uint8_t* residues = record.residues.data();
  // The end marker moves with the tail.
  std::copy(residues + block.markEnd, residues + length + 1, residues + block.markStart);
  setLength(record, length - block.blockLength);
}

void insertBlockBefore(const BlockState& block, SequenceRecord& record, int position) {
  const int length = record.length;
  const int size = block.blockLength;
  setLength(record, length + size);
  uint8_t* residues = record.residues.data();
  // Runs from the end so that the tail is not overwritten before it has moved.
  std::copy_backward(residues + position, residues + length, residues + length + size);
  std::copy_n(block.blockBuffer.data() + 1, size, residues + position);
}

}  // namespace koru
