"""Prints the records Biopython reads from an alignment file, one a line: name, a tab, residues,
every gap as '-' ('.' in every format, '~' in MSF, NEXUS's GAP; NEXUS's MISSING stays).
Usage: biopython_records.py FORMAT FILE..., FORMAT one of fasta, clustal, phylip,
phylip-sequential (that layout only), stockholm, nexus, msf, pir. With more than one FILE, each
file's records end with a line "//". Exits 1 when Biopython cannot read a file."""
import sys
import warnings

from Bio import AlignIO, BiopythonWarning, SeqIO
from Bio.Nexus import Nexus


def records(form, path):
    if form == "fasta":
        return [(r.description, str(r.seq)) for r in SeqIO.parse(path, "fasta")]
    if form == "nexus":
        n = Nexus.Nexus(path)
        return [(t, str(n.matrix[t]).replace(n.gap, "-")) for t in n.taxlabels]
    if form == "pir":
        return [(r.id, str(r.seq)) for r in SeqIO.parse(path, "pir")]
    if form == "phylip-sequential":
        return [(r.id, str(r.seq)) for r in AlignIO.read(path, form)]
    if form == "phylip":
        last = None
        for variant in ("phylip-relaxed", "phylip", "phylip-sequential"):
            try:
                return [(r.id, str(r.seq)) for r in AlignIO.read(path, variant)]
            except Exception as error:  # the next layout may fit
                last = error
        raise last
    return [(r.id, str(r.seq)) for r in AlignIO.read(path, form)]


def main():
    warnings.simplefilter("ignore", BiopythonWarning)
    form, paths = sys.argv[1], sys.argv[2:]
    for path in paths:
        try:
            found = records(form, path)
        except Exception as error:
            print(f"Biopython cannot read {path}: {error}", file=sys.stderr)
            sys.exit(1)
        for name, residues in found:
            residues = residues.replace(".", "-")
            if form == "msf":
                residues = residues.replace("~", "-")
            print(name + "\t" + residues)
        if len(paths) > 1:
            print("//")


main()
