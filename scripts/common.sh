# Shared by the two set-up commands: installs what a fresh Debian 12 machine
# lacks and configures and builds one build folder.

OSTRAND_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

OSTRAND_PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config
    qtbase5-dev qtbase5-private-dev qtdeclarative5-dev libqt5svg5-dev qtquickcontrols2-5-dev
    # Qt Quick's private path classes, which the painter-path element derives from.
    qtdeclarative5-private-dev
    qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-layouts
    qml-module-qtquick-shapes qml-module-qtquick-controls2 qml-module-qtgraphicaleffects
    qtdeclarative5-dev-tools qml-module-qttest
    # The connection page's busy animation is an animated WebP.
    qt5-image-formats-plugins
    # lupdate, which the translation test runs over the sources.
    qttools5-dev-tools
    libarchive-dev zlib1g-dev tar gzip bzip2
    # bsdtar, which makes the hostile archives of the event-log tests.
    libarchive-tools
    python3 python3-mido python3-numpy python3-scipy diffutils
    # The colour-mix check computes its expected colours with it.
    python3-colormath
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    iproute2 util-linux chrony
    xvfb xauth libgl1-mesa-dri fonts-liberation2
    # Real pointer drags in the X server for the scroll-area tests.
    xdotool
    # Checking the custom-controller documents, and the plain copy its download is measured beside.
    libxml2-utils netcat-openbsd
    # The free faces the interface's typefaces are drawn in (Liberation Sans Narrow is in fonts-liberation).
    fonts-liberation fonts-dejavu-core fonts-dseg fonts-dkg-handwriting
    clang libclang-rt-14-dev
    # The linker of every build.
    lld
)

ostrand_install_packages() {
    local missing=()
    local package
    for package in "${OSTRAND_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local elevate=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Missing packages and neither root nor sudo: ${missing[*]}" >&2
            return 1
        fi
        elevate=(sudo)
    fi
    "${elevate[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        "${elevate[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# ostrand_ccache_for_pch: lets ccache keep compiles that use the build's precompiled headers
# (cmake/PrecompiledHeaders.cmake), for this run only: the user's own settings are kept and added to.
ostrand_ccache_for_pch() {
    command -v ccache >/dev/null 2>&1 || return 0
    local sloppiness
    sloppiness="${CCACHE_SLOPPINESS:-$(ccache --get-config sloppiness 2>/dev/null || true)}"
    export CCACHE_SLOPPINESS="${sloppiness:+$sloppiness,}pch_defines,time_macros"
}

# ostrand_build <build folder> <cmake options...>
ostrand_build() {
    local folder="$1"
    shift
    cmake -S "$OSTRAND_ROOT" -B "$folder" -G Ninja "$@" &&
        cmake --build "$folder" --parallel "$(nproc)"
}

# ostrand_build_objects_and <configured build folder> <targets...>: compiles every object file of
# the folder and builds the targets named, linking nothing else.
ostrand_build_objects_and() {
    local folder="$1"
    shift
    local objects=()
    mapfile -t objects < <(ninja -C "$folder" -t targets all | sed -n 's/^\([^:]*\.o\): CXX_COMPILER.*/\1/p')
    if [ "${#objects[@]}" -eq 0 ]; then
        echo "No object files in $folder" >&2
        return 1
    fi
    ninja -C "$folder" -j "$(nproc)" "${objects[@]}" "$@"
}
