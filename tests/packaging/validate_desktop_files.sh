#!/usr/bin/env bash
# validate_desktop_files.sh PREFIX: the installed desktop entry and metainfo pass their
# validators with nothing to remark, pedantic hints included: desktop-file-validate prints
# nothing, appstreamcli only its success line, for the metainfo and for the whole tree
# (metainfo, desktop entry and icons together). Exit 77 (skipped) when a validator is missing
# (Debian packages desktop-file-utils and appstream).
set -euo pipefail
prefix=$1
for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: not validated"
        exit 77
    fi
done
shopt -s nullglob
desktop=("$prefix"/share/applications/*.desktop)
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
if [[ ${#desktop[@]} -ne 1 || ${#metainfo[@]} -ne 1 ]]; then
    echo "expected one desktop entry and one metainfo file, found ${#desktop[@]} and ${#metainfo[@]}" >&2
    exit 1
fi

failures=0
expect_silence() {
    local said
    said=$("$@" 2>&1) || true
    said=$(grep -vxF '✔ Validation was successful.' <<<"$said" | sed '/^$/d' || true)
    if [[ -n $said ]]; then
        echo "FAIL: $*:" >&2
        echo "$said" >&2
        failures=$((failures + 1))
    fi
}
expect_silence desktop-file-validate "${desktop[0]}"
expect_silence appstreamcli validate --pedantic --no-net "${metainfo[0]}"
expect_silence appstreamcli validate-tree --pedantic --no-net "$prefix"
((failures == 0)) && echo "desktop entry and metainfo: the validators have nothing to say"
exit $((failures > 0))
