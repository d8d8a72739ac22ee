# The one sanitizer build that .ci/steps/20-sanitize.sh, 25-sanitize-app.sh and
# 40-robustness.sh share: GCC with AddressSanitizer and UndefinedBehaviorSanitizer, the window
# program included, in build-ci-sanitize. Each step builds the targets it runs; what an earlier
# step built is not built again.
#   source .ci/sanitizer_build.sh && configure_sanitizer_build
# shellcheck shell=bash
sanitizer_build=build-ci-sanitize

configure_sanitizer_build() {
    cmake -S . -B "$sanitizer_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUARVEL_WERROR=ON -DQUARVEL_SANITIZE=ON -DQUARVEL_BENCH=OFF -DQUARVEL_WEB=OFF >/dev/null
}
