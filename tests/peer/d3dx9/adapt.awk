# Adapts one of the platform's conformance test files to our harness, on its way to the
# compiler (run as: awk -v list=FILE -f adapt.awk test.c test.c > adapted.c):
#  - its includes of the platform's test and D3DX 9 headers become ours (test.h,
#    d3dx_on_d3d8.h);
#  - each test function that START_TEST calls runs only in the process that names it, and
#    its name goes to the list file, one a line, in the order of the calls.
# The first pass collects the file's own functions; the second writes the adapted file.
FNR == NR {
  if (match($0, /^static (void|BOOL|HRESULT) [A-Za-z_][A-Za-z0-9_]*\(/)) {
    name = $0
    sub(/^static (void|BOOL|HRESULT) /, "", name)
    sub(/\(.*/, "", name)
    defined[name] = 1
  }
  next
}
/^#include "wine\/test.h"/ { print "#include \"d3dx_on_d3d8.h\""; print "#include \"test.h\""; next }
/^#include ["<]d3dx9(tex)?\.h[">]/ { next }
/^START_TEST\(/ { inside = 1; print; next }
inside && /^}/ { inside = 0; print; next }
inside && match($0, /^[ \t]+[A-Za-z_][A-Za-z0-9_]*\(.*\);[ \t]*$/) {
  call = $0
  sub(/^[ \t]+/, "", call)
  name = call
  sub(/\(.*/, "", name)
  if (name in defined) {
    print "    if (peer_run(\"" name "\")) { " call " peer_done(); }"
    print name > list
    next
  }
}
{ print }
