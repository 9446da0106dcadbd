#!/bin/sh
# Stand-in for the QVR loader in the console tests. CARGADOR_FALSO chooses what it does;
# it is started with the scene file as its argument, in the scene's folder.
echo "Loading $1 in $(pwd)"
case "${CARGADOR_FALSO:-}" in
eco)
    read -r linea
    echo "read: $linea"
    ;;
error)
    echo "Error in line 123 of $1" >&2
    exit 3
    ;;
avisos)
    echo "warning only" >&2
    ;;
utf8)
    printf 'ca\303'
    sleep 0.3
    printf '\261a\000b\n'
    ;;
charlatan)
    head -c 10485760 /dev/zero | tr '\0' 'x' | fold -w 99
    ;;
registro)
    printf '%s|%s|%s\n' "$(pwd)" "$#" "$1" > "$CARGADOR_REGISTRO"
    ;;
esac
exit "${CARGADOR_SALIDA:-0}"
