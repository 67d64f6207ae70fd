#!/usr/bin/env bash
# The native executables take no transcendental function from the C library: each is defined in
# the executable itself (third_party/musl), and every one that libbullet calls is exported from it,
# so that the dynamic linker binds Bullet's calls to ours. Functions whose results every correct
# library rounds alike (sqrt, fmod, floor, scalbn, ...) may come from anywhere.
# usage: LibmLinkTest.sh EXECUTABLE...
set -euo pipefail
transcendental='^(sin|cos|tan|sincos|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|exp10|expm1|log|log2|log10|log1p|pow|cbrt|hypot|erf|erfc|lgamma|tgamma)[fl]?$'
failed=0
for executable in "$@"; do
  undefined="$(nm -D --undefined-only "$executable" | awk '{print $NF}' | sed 's/@.*//' | grep -E "$transcendental" | sort -u || true)"
  if [ -n "$undefined" ]; then
    echo "$executable takes these from the C library: $(echo $undefined)"
    failed=1
  fi
  exported="$(nm -D --defined-only "$executable" | awk '{print $NF}' | sort -u)"
  bullet="$(ldd "$executable" | awk '/libBullet|libLinearMath/ {print $3}')"
  if [ -z "$bullet" ]; then
    echo "$executable loads no Bullet library (ldd found none)"
    failed=1
  fi
  for library in $bullet; do
    wanted="$(nm -D --undefined-only "$library" | awk '{print $NF}' | sed 's/@.*//' | grep -E "$transcendental" | sort -u || true)"
    missing="$(comm -23 <(echo "$wanted") <(echo "$exported") | grep . || true)"
    if [ -n "$missing" ]; then
      echo "$(basename "$library") calls these, which $executable does not export: $(echo $missing)"
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] && echo "every transcendental function is the executable's own, Bullet's calls included"
exit "$failed"
