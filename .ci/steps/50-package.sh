#!/usr/bin/env bash
# The Debian package, from the packager's build of .ci/steps/45-release-builds.sh (GCC,
# Release, Debian's hardening flags): lintian finds no error and no warning in it, it holds
# the application's files, and, installed, both programs run from PATH and bash finds the
# completion. Installing needs root (or sudo without a password); elsewhere the unpacked
# package is checked instead, and the step says so.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${PACKAGE_BUILD:-build-ci-gcc-release}
out=$(mktemp -d)
installed=0
cleanup() {
    if ((installed)); then
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quarvel >/dev/null || true
    fi
    rm -rf "$out"
}
trap cleanup EXIT

tools/configure_debian_build.sh "$build" g++ Release -DQUARVEL_WERROR=ON
cmake --build "$build"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/quarvel_*.deb)
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Depends|Recommends):'

# lintian: not one error or warning (notes and pedantic remarks are shown, not counted).
lintian --display-info --pedantic "$deb" | tee "$out/lintian.txt" || true
if grep -Eq '^[EW]: ' "$out/lintian.txt"; then
    echo "lintian finds errors or warnings in $(basename "$deb")" >&2
    exit 1
fi

listing=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for file in ./usr/bin/quarvel ./usr/bin/quarvel-calc \
    ./usr/share/man/man1/quarvel.1.gz ./usr/share/man/man1/quarvel-calc.1.gz \
    ./usr/share/doc/quarvel/copyright ./usr/share/doc/quarvel/changelog.gz \
    ./usr/share/applications/org.quarvel.Quarvel.desktop \
    ./usr/share/metainfo/org.quarvel.quarvel.metainfo.xml ./usr/share/quarvel/quarvel.html \
    ./usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/org.quarvel.Quarvel.png \
    ./usr/share/icons/hicolor/scalable/apps/org.quarvel.Quarvel.svg \
    ./usr/share/bash-completion/completions/quarvel-calc \
    ./usr/share/zsh/vendor-completions/_quarvel-calc \
    ./usr/share/fish/vendor_completions.d/quarvel-calc.fish; do
    grep -qxF "$file" <<<"$listing" || { echo "the package lacks $file" >&2; exit 1; }
done

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo -n)
if [[ $(id -u) -eq 0 ]] || sudo -n true 2>/dev/null; then
    if dpkg-query -W -f='${Status}' quarvel 2>/dev/null | grep -q "install ok installed"; then
        echo "a quarvel package is installed already; this step does not replace it" >&2
        exit 1
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
    installed=1
    root=/ bin_dir=/usr/bin share_dir=/usr/share
else
    echo "not root and no sudo without a password: the unpacked package is checked, not installed"
    dpkg-deb --extract "$deb" "$out/root"
    root=$out/root bin_dir=$out/root/usr/bin share_dir=$out/root/usr/share
fi

# Both programs from PATH, as a user starts them.
export PATH=$bin_dir:$PATH
[[ $(command -v quarvel-calc) == "$bin_dir/quarvel-calc" ]] || { echo "quarvel-calc is not on PATH" >&2; exit 1; }
quarvel-calc baud --clock 133000000 --cdv 47 --prescaler x8 | grep -qx 'BAUD 115451'
quarvel --version | grep -qx 'quarvel 1.0.0.1'
home=$(mktemp -d -p "$out")
# The window program shows its window on an X display of its own and ends when the user closes
# it: the close box's message comes from outside, as a window manager sends it.
XDG_CONFIG_HOME=$home xvfb-run -a bash -c '
    QT_QPA_PLATFORM=xcb timeout 60 quarvel &
    program=$!
    "$1" "Untitled - Quarvel" 30 || kill "$program"
    wait "$program"' close-test "$PWD/$build/tests/packaging/quarvel-close-window" 2>&1 |
    grep -q 'closed "Untitled - Quarvel"'

# bash finds the completion by itself, through bash-completion's loader.
bash --norc --noprofile -c 'source /usr/share/bash-completion/bash_completion
    [[ -n ${2:-} ]] && export XDG_DATA_DIRS=$2
    __load_completion quarvel-calc && complete -p quarvel-calc' bash \
    "$([[ $root == / ]] || echo "$share_dir")" | grep -q -- '-F _quarvel_calc quarvel-calc'
echo "package $(basename "$deb"): lintian clean, installed from $root, both programs and the completion work"
