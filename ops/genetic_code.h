#pragma once
// The genetic code table (placeholder until the genetic code lands).

namespace koru {

struct Editor;

struct GeneticCode {};

void buildStandardCode(GeneticCode& code);
void geneticCodeWindow(Editor& editor);

}  // namespace koru
