#!/bin/bash
# Installs the build folder into a temporary prefix and runs the installed programs with a
# fresh HOME: the settings are made in the user's folder ($XDG_CONFIG_HOME/tramoya, by default
# ~/.config/tramoya), read from there afterwards, and the installed files stay as they were.
#   tests/instalacion/prueba_instalacion.sh BUILD_DIR [CMAKE]
set -u
build=$1
cmake=${2:-cmake}
tmp=$(mktemp -d /tmp/tramoya-instalacion-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fallos=0
falla() {
    echo "FAIL: $*"
    fallos=$((fallos + 1))
}
# The programs run with nothing of the caller's environment but PATH.
limpio() { env -i PATH=/usr/bin:/bin "$@"; }
huella() { (cd "$prefijo" && find . -printf '%y %m %p\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

prefijo=$tmp/prefijo
if ! "$cmake" --install "$build" --prefix "$prefijo" > "$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi
datos=$prefijo/share/tramoya
for f in bin/tramoya-cli share/tramoya/Config/General.cfg share/tramoya/Config/"Nodos X3D.cfg" \
    share/tramoya/Images/SobreLogo.bmp share/tramoya/Examples/Example1.x3d \
    share/tramoya/Help/Tramoya.html share/applications/tramoya.desktop \
    share/mime/packages/tramoya.xml share/icons/hicolor/48x48/apps/tramoya.png \
    share/icons/hicolor/256x256/apps/tramoya.png share/man/man1/tramoya-cli.1.gz; do
    [ -f "$prefijo/$f" ] || falla "not installed: $f"
done
[ -e "$prefijo/bin/Config" ] && falla "data installed beside the executables"
huella > "$tmp/antes"

# A fresh HOME: check reads the example with the installed catalogues.
casa=$tmp/casa
mkdir "$casa"
limpio HOME="$casa" "$prefijo/bin/tramoya-cli" check "$datos/Examples/Example1.x3d" \
    > "$tmp/check.out" 2> "$tmp/check.err"
estado=$?
cat "$tmp/check.out" "$tmp/check.err"
[ $estado -eq 0 ] || falla "installed tramoya-cli check ended with status $estado"
grep -qx "kind: X3D" "$tmp/check.out" || falla "check did not read the example as X3D"
usuario=$casa/.config/tramoya/Config
for f in General.cfg GeneralVD.cfg "Nodos X3D.cfg" "Tipos QVR.cfg" AutoTexto.cfg; do
    [ -f "$usuario/$f" ] || falla "not in the user folder: $f"
done
cmp -s "$usuario/General.cfg" "$datos/Config/General.cfg" ||
    falla "the user's General.cfg is not the installed default"

# The user's copy is the one read: a changed setting shows, the installed one does not change.
sed -i 's|^-> 2000\r$|-> 1500\r|' "$usuario/General.cfg"
limpio HOME="$casa" "$prefijo/bin/tramoya-cli" config > "$tmp/config.out" 2>&1
grep -q "retardoAutocompletar = 1500" "$tmp/config.out" ||
    falla "the setting changed in the user folder is not read: $(grep retardoAutocompletar "$tmp/config.out")"

# XDG_CONFIG_HOME names the user's folder.
limpio HOME="$casa" XDG_CONFIG_HOME="$tmp/xdg" "$prefijo/bin/tramoya-cli" config > /dev/null 2>&1
[ -f "$tmp/xdg/tramoya/Config/General.cfg" ] || falla "XDG_CONFIG_HOME/tramoya not filled"
grep -q "retardoAutocompletar = 2000" <(limpio HOME="$casa" XDG_CONFIG_HOME="$tmp/xdg" \
    "$prefijo/bin/tramoya-cli" config 2>&1) || falla "XDG_CONFIG_HOME's settings not read"

# TRAMOYA_HOME still wins, and nothing goes to the user's folder then.
cp -r "$datos" "$tmp/propia"
limpio HOME="$tmp/casa2" TRAMOYA_HOME="$tmp/propia" "$prefijo/bin/tramoya-cli" config > /dev/null 2>&1 ||
    falla "tramoya-cli config with TRAMOYA_HOME"
[ -e "$tmp/casa2" ] && falla "TRAMOYA_HOME run wrote into HOME"

# The installed editor starts (headless) from its data folder and pictures the example.
if [ -x "$prefijo/bin/tramoya" ]; then
    mkdir "$tmp/casa3"
    limpio HOME="$tmp/casa3" QT_QPA_PLATFORM=offscreen timeout 120 "$prefijo/bin/tramoya" \
        --screenshot "$tmp/editor.png" "$datos/Examples/Example1.x3d" > "$tmp/editor.log" 2>&1
    estado=$?
    [ $estado -eq 0 ] || { cat "$tmp/editor.log"; falla "installed editor ended with status $estado"; }
    [ -s "$tmp/editor.png" ] || falla "installed editor made no picture"
    [ -f "$tmp/casa3/.config/tramoya/Config/General.cfg" ] || falla "editor: no user settings"
    [ -n "${TRAMOYA_CAPTURAS:-}" ] && cp "$tmp/editor.png" "$TRAMOYA_CAPTURAS/instalado.png"
fi

huella > "$tmp/despues"
diff "$tmp/antes" "$tmp/despues" > "$tmp/cambios" || {
    head -20 "$tmp/cambios"
    falla "the installed files changed"
}

[ $fallos -eq 0 ] && echo "installed program: OK"
[ $fallos -eq 0 ]
