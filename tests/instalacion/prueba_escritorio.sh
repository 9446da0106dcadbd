#!/bin/bash
# The menu entry passes desktop-file-validate, and the file types, merged into the shared MIME
# database, name our globs and the X3D root element.
#   tests/instalacion/prueba_escritorio.sh PACKAGING_DIR
set -u
empaquetado=$1
for programa in desktop-file-validate update-mime-database; do
    command -v $programa > /dev/null || { echo "SKIP: $programa missing"; exit 77; }
done
base=/usr/share/mime/packages/freedesktop.org.xml
[ -f $base ] || { echo "SKIP: $base missing"; exit 77; }
tmp=$(mktemp -d /tmp/tramoya-escritorio-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fallos=0
falla() {
    echo "FAIL: $*"
    fallos=$((fallos + 1))
}

desktop-file-validate "$empaquetado/tramoya.desktop" || falla "desktop-file-validate"
grep -qx "MimeType=model/x3d+xml;model/x3d+vrml;model/vrml;" "$empaquetado/tramoya.desktop" ||
    falla "the menu entry does not name the scene types"

mkdir -p "$tmp/mime/packages"
cp $base "$empaquetado/tramoya.xml" "$tmp/mime/packages/"
update-mime-database "$tmp/mime" > "$tmp/log" 2>&1 || { cat "$tmp/log"; falla "update-mime-database"; }
grep -i "warn\|error" "$tmp/log" && falla "update-mime-database reported problems"
for par in model/x3d+xml:*.x3d model/x3d+xml:*.x3dz model/x3d+xml:*.x3d.gz \
    model/x3d+vrml:*.x3dv model/x3d+vrml:*.x3dvz model/x3d+vrml:*.x3dv.gz \
    model/vrml:*.wrl model/vrml:*.wrz model/vrml:*.wrl.gz; do
    cut -d: -f2- "$tmp/mime/globs2" | grep -qxF "$par" || falla "no glob $par"
done
grep -q "model/x3d+xml" "$tmp/mime/XMLnamespaces" || falla "no X3D root element"
for tipo in model/x3d+xml model/x3d+vrml model/vrml; do
    [ -f "$tmp/mime/$tipo.xml" ] || falla "no description of $tipo"
done

[ $fallos -eq 0 ] && echo "menu entry and file types: OK"
[ $fallos -eq 0 ]
