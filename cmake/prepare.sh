# Shared by run.sh and test.sh, which source it from the project's root.

# Prints the package names of packages.txt: those for playing, or with "all" also those for testing.
listed_packages() {
    local last='/for test.sh only/'
    [[ ${1-} == all ]] && last='$'
    sed -n "1,${last}p" packages.txt | sed 's/#.*//' | xargs -n 1
}

# Installs those of the given packages that are missing.
install_missing() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system: install the equivalents of packages.txt yourself." >&2
        return
    fi
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
