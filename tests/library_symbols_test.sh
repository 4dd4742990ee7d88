#!/usr/bin/env bash
# The library acts on nothing beyond its arguments: it ends no process and
# sets no policy of the heap, of allocation or of termination; that is the
# program's. Fails, naming them, where the library calls any of these.
#   library_symbols_test.sh LIBRARY
set -u
forbidden='^(_Exit|_exit|exit|quick_exit|mallopt|madvise|sbrk|mp_set_memory_functions|_ZSt13set_terminatePFvvE|_ZSt15set_new_handlerPFvvE|signal|sigaction)$'
found=$(nm -u "$1" | awk '{print $NF}' | sed 's/@.*//' | grep -E "$forbidden" | sort -u)
if [ -n "$found" ]; then
  echo "the library calls what acts on the whole process:" >&2
  echo "$found" >&2
  exit 1
fi
