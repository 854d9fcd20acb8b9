>P1;seqA
kinase fragment
MKV-LLA*
>F1;seqB

MKV-
L*LA
*
