"""Prints the records Biopython reads from an alignment file, one a line: name, a tab, residues,
every gap as '-' ('.' in every format, '~' in MSF, NEXUS's GAP and MISSING). Usage: biopython_records.py FORMAT FILE, FORMAT one of fasta, clustal,
phylip, stockholm, nexus, msf. Exits 1 when Biopython cannot read the file."""
import sys
import warnings

from Bio import AlignIO, BiopythonWarning, SeqIO
from Bio.Nexus import Nexus


def records(form, path):
    if form == "fasta":
        return [(r.description, str(r.seq)) for r in SeqIO.parse(path, "fasta")]
    if form == "nexus":
        n = Nexus.Nexus(path)
        gaps = {c for c in (n.gap, n.missing) if c}
        return [(t, "".join("-" if c in gaps else c for c in str(n.matrix[t]))) for t in n.taxlabels]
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
    form, path = sys.argv[1], sys.argv[2]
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


main()
