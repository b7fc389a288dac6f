#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need.
# Idempotent: apt runs only when something is missing.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libqt6svg6 libgl-dev qt6-translations-l10n
    libpq-dev postgresql-15 postgresql-client-15
    libgtest-dev libgmock-dev
    libsqlite3-dev
    libxml2-dev libxmlsec1-dev libxmlsec1-openssl libssl-dev
    libcurl4-openssl-dev
    libzip-dev zlib1g-dev
    libpcre2-dev
    nlohmann-json3-dev
    libzint-dev
    libcpp-httplib-dev
    xvfb xauth
    # the window manager and xprop of the desktop tests (scripts/desktop-test.sh)
    jwm x11-utils
    poppler-utils
    fonts-liberation2
    locales
)

# The Brazilian locale: formatting tests also run under it.
ensure_locale() {
    if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then
        $SUDO localedef -i pt_BR -c -f UTF-8 pt_BR.UTF-8
    fi
}

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
ensure_locale
