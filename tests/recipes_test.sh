#!/usr/bin/env bash
# Runs every command block of the README's Recipes as written, in a folder
# that holds a copy of the examples, with the built program first on the
# PATH, and compares what it prints on both streams, and its status, with
# what it must give: EXPECTED_DIR/NAME.out for the recipe that reads
# examples/NAME.
#   recipes_test.sh README EXAMPLES_DIR PROGRAM_DIR EXPECTED_DIR
set -u
readme=$1
examples=$2
program_dir=$(cd "$3" && pwd)
expected=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$examples" "$work/examples"

# Each ```sh block of the Recipes section becomes recipe-N.sh.
awk -v dir="$work" '
  /^## / { in_recipes = ($0 == "## Recipes") }
  in_recipes && /^```sh$/ { n++; in_block = 1; next }
  in_block && /^```$/ { in_block = 0; next }
  in_block { print > (dir "/recipe-" n ".sh") }
' "$readme"

failed=0
for script in "$work"/recipe-*.sh; do
  [ -e "$script" ] || { echo "the README has no recipes" >&2; exit 1; }
  # A recipe is known by the example file it reads.
  name=$(grep -o -m 1 'examples/[^ ]*' "$script" | head -n 1)
  name=${name#examples/}
  if [ -z "$name" ]; then
    echo "a recipe reads no example file:" >&2
    cat "$script" >&2
    failed=1
    continue
  fi
  (cd "$work" && PATH="$program_dir:$PATH" bash "$script") \
    > "$work/$name.out" 2>&1
  echo "status $?" >> "$work/$name.out"
  if [ ! -f "$expected/$name.out" ]; then
    echo "$name has no expected result; it gave:" >&2
    cat "$work/$name.out" >&2
    failed=1
  elif ! diff -u "$expected/$name.out" "$work/$name.out"; then
    echo "in $name:" >&2
    cat "$script" >&2
    failed=1
  fi
done
for result in "$expected"/*.out; do
  if [ ! -f "$work/$(basename "$result")" ]; then
    echo "no recipe in the README gives $result" >&2
    failed=1
  fi
done
exit $failed
