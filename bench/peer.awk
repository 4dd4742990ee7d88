# The failing students of a class, as a user would write it in awk, on
# input already sorted by name (LC_ALL=C sort -s -k1,1): one record a line,
# a name, a midterm grade, a final grade and the homework grades.
{
  n = 0
  for (i = 4; i <= NF; i++) {
    x = $i + 0
    j = n
    while (j > 0 && hw[j] > x) { hw[j + 1] = hw[j]; j-- }
    hw[j + 1] = x
    n++
  }
  if (n % 2) median = hw[(n + 1) / 2]
  else median = (hw[n / 2] + hw[n / 2 + 1]) / 2
  g = 0.2 * $2 + 0.4 * $3 + 0.4 * median
  if (g < 60) printf "%s %.6g\n", $1, g
}
