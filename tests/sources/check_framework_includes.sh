#!/usr/bin/env bash
# check_framework_includes.sh FRAMEWORK_DIR: the layer's parts include only what they may.
#   src/common/  the C++ standard library, the public face ("layer/...") and its own headers:
#                no Qt, no <windows.h>, no POSIX header;
#   src/posix/   the same, and the POSIX headers;
#   src/win32/   the same, and the system's Win32 headers (never Qt, never POSIX);
#   every part   a private header's path ("app/recent_file_list.h") is in one part only, so an
#                include names the same file whichever parts are on the include path.
# Every file under the folders counts, also one that no build list names yet.
set -uo pipefail
framework=$1

standard='algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat
charconv chrono cinttypes climits clocale cmath codecvt compare complex concepts
condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime
cuchar cwchar cwctype deque exception execution filesystem format forward_list fstream functional
future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio regex
scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
stop_token streambuf string string_view syncstream system_error thread tuple type_traits typeindex
typeinfo unordered_map unordered_set utility valarray variant vector version'
posix='fcntl.h unistd.h strings.h dirent.h dlfcn.h poll.h pwd.h signal.h sys/file.h sys/stat.h
sys/types.h sys/time.h sys/uio.h sys/wait.h'

win32='windows.h cderr.h commctrl.h commdlg.h shellapi.h winspool.h'

declare -A allowed_common allowed_posix allowed_win32
for name in $standard; do allowed_common[$name]=1 allowed_posix[$name]=1 allowed_win32[$name]=1; done
for name in $posix; do allowed_posix[$name]=1; done
for name in $win32; do allowed_win32[$name]=1; done

faults=0
fault() {
    echo "$1"
    faults=$((faults + 1))
}

# check_part PART ALLOWED_ARRAY ROOTS...: each include of the part's files is an allowed system
# header or a header found under one of the roots.
check_part() {
    local part=$1
    local -n allowed=$2
    shift 2
    local file line name root found
    while IFS= read -r file; do
        while IFS= read -r line; do
            if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^>]+)\> ]]; then
                name=${BASH_REMATCH[1]}
                [[ -n ${allowed[$name]:-} ]] ||
                    fault "${file#"$framework"/}: <$name> is not for src/$part/"
            elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
                name=${BASH_REMATCH[1]}
                found=
                for root in "$@"; do [[ -e $root/$name ]] && found=1; done
                [[ -n $found ]] ||
                    fault "${file#"$framework"/}: \"$name\" is not in src/$part/ or what it may see"
            fi
        done <"$file"
    done < <(find "$framework/src/$part" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
}

check_part common allowed_common "$framework/include" "$framework/src/common"
check_part posix allowed_posix "$framework/include" "$framework/src/common" "$framework/src/posix"
check_part win32 allowed_win32 "$framework/include" "$framework/src/common" "$framework/src/win32"

# A header path that two parts both hold.
while IFS= read -r header; do
    fault "two parts hold the header \"$header\""
done < <(cd "$framework/src" && find . -mindepth 2 -name '*.h' | cut -d/ -f3- | sort | uniq -d)

if ((faults > 0)); then
    exit 1
fi
echo "the layer's parts include only what they may"
