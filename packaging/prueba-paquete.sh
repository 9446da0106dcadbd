#!/bin/bash
# Installs the Debian package in a clean Debian 12 root made here (debootstrap or mmdebstrap)
# with apt-get install ./FILE.deb, then runs tramoya-cli --version and check as an ordinary
# user with a fresh HOME, and the editor under Xvfb (its own --screenshot). As root; a few
# minutes (it fetches the base system and the package's dependencies from the mirror):
#   packaging/prueba-paquete.sh FILE.deb [OUTPUT_DIR]
# OUTPUT_DIR (default: the current folder) gets the editor's picture, tramoya-paquete.png.
# TRAMOYA_ESPEJO names another Debian mirror; TRAMOYA_CONSERVAR=1 keeps the root.
set -euo pipefail
deb=$(readlink -f "${1:?usage: $0 FILE.deb [OUTPUT_DIR]}")
salida=$(readlink -f "${2:-.}")
espejo=${TRAMOYA_ESPEJO:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "run as root (chroot)"; exit 2; }
[ -f "$deb" ] || { echo "no such package: $deb"; exit 2; }

raiz=$(mktemp -d /var/tmp/tramoya-raiz-XXXXXX)
chmod 755 "$raiz" # the root of the chroot, open to its ordinary user
desmontar() {
    for m in dev/pts dev proc sys; do
        if mountpoint -q "$raiz/$m"; then umount -l "$raiz/$m"; fi
    done
}
limpiar() {
    desmontar
    if [ "${TRAMOYA_CONSERVAR:-0}" = 1 ]; then
        echo "root kept: $raiz"
        return
    fi
    for m in dev/pts dev proc sys; do
        # never remove through a mount still in place
        if mountpoint -q "$raiz/$m"; then echo "still mounted: $raiz/$m"; return; fi
    done
    rm -rf --one-file-system "$raiz"
}
trap limpiar EXIT
paso() { echo; echo "== $*"; }
dentro() { chroot "$raiz" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
# As the ordinary user "prueba", in its own fresh HOME.
usuario() {
    chroot --userspec=prueba:prueba "$raiz" /usr/bin/env -i PATH=/usr/bin:/bin \
        HOME=/home/prueba LANG=C.UTF-8 "$@"
}

paso "clean Debian 12 root in $raiz"
if command -v mmdebstrap > /dev/null; then
    mmdebstrap --variant=minbase bookworm "$raiz" "$espejo" > "$raiz.log" 2>&1
elif command -v debootstrap > /dev/null; then
    debootstrap --variant=minbase bookworm "$raiz" "$espejo" > "$raiz.log" 2>&1
else
    echo "neither mmdebstrap nor debootstrap is installed (apt-get install debootstrap)"
    exit 2
fi
rm -f "$raiz.log"
cp /etc/resolv.conf "$raiz/etc/resolv.conf"
mount -t proc proc "$raiz/proc"
mount -t sysfs sys "$raiz/sys"
mount --bind /dev "$raiz/dev"
mount --bind /dev/pts "$raiz/dev/pts"
cp "$deb" "$raiz/tmp/"
nombre=$(basename "$deb")

paso "apt-get install ./$nombre xvfb xauth desktop-file-utils"
dentro apt-get update -qq
dentro env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./tmp/$nombre" xvfb xauth \
    desktop-file-utils > "$raiz/tmp/apt.log" 2>&1 || { tail -40 "$raiz/tmp/apt.log"; exit 1; }
grep -E "^(Setting up|Unpacking) tramoya" "$raiz/tmp/apt.log"
dentro dpkg -s tramoya | grep -E "^(Package|Version|Depends|Recommends):"
dentro dpkg -L tramoya | grep -E "bin/|\.desktop|mime/packages|man1|48x48" | sort
dentro useradd --create-home prueba

paso "tramoya-cli --version"
usuario tramoya-cli --version

paso "tramoya-cli check (ordinary user, fresh HOME)"
usuario tramoya-cli check /usr/share/tramoya/Examples/Example1.x3d
usuario ls /home/prueba/.config/tramoya/Config

paso "file types and menu entry as the system knows them"
dentro grep -E ":\*\.(x3d|x3dz|x3dv|x3dvz|wrl|wrz)$" /usr/share/mime/globs2 | sort -u
ls "$raiz/usr/share/mime/model/" | grep -E "x3d|vrml" || true
dentro desktop-file-validate /usr/share/applications/tramoya.desktop && echo "desktop-file-validate: OK"
dentro grep -E "^model/(x3d\+xml|x3d\+vrml|vrml)=" /usr/share/applications/mimeinfo.cache

paso "the editor under Xvfb"
usuario xvfb-run -a -s "-screen 0 1280x900x24" tramoya --screenshot /tmp/tramoya-paquete.png \
    /usr/share/tramoya/Examples/Example1.x3d
ls -ln "$raiz/tmp/tramoya-paquete.png"
cp "$raiz/tmp/tramoya-paquete.png" "$salida/"

paso "installed data unchanged, package removed cleanly"
dentro dpkg --verify tramoya && echo "dpkg --verify: no changes"
dentro apt-get remove -y -q tramoya > /dev/null
[ -e "$raiz/usr/share/tramoya" ] && { echo "data left after removal"; exit 1; }
echo "removed; the user's settings stay in /home/prueba/.config/tramoya"
echo
echo "package test: OK"
