# The one argument of the sound recipes: sourced with the recipe's usage line in $usage and its
# arguments, it answers --help, refuses anything but one run folder, and leaves it in $folder.
for word in "$@"; do
    case "$word" in --help | -h) echo "$usage"; exit 0 ;; esac
done
# One folder; a word that begins with a dash is an option, and none other is known.
if [ $# -ne 1 ] || [ -z "$1" ] || [ "${1#-}" != "$1" ]; then
    echo "$usage" >&2
    exit 2
fi
folder=$1
