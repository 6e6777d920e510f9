#!/bin/sh
# Rebuilds SAMPLE.LBR from the text files in members/, with tev itself:
# a new library of 8 slots (the answer to the slot prompt) and three members.
set -e
cd "$(dirname "$0")"
TEV=${TEV:-$(pwd)/../../build/bin/tev}
rm -f SAMPLE.LBR
cd members
printf '8\r' | "$TEV" u ../SAMPLE.LBR hello.txt notes.txt readme
