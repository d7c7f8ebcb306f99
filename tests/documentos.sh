#!/usr/bin/env bash
# Usage: documentos.sh SOURCE_DIR. The README, CONTRIBUTING.md and docs/*.md
# name only what exists: every relative link leads to a file (and to a heading,
# when it names one), every path in backticks is in the tree, and every
# `make TARGET` is a target of the Makefile. Bash, grep and sed alone, so the
# package build can run it too.
set -u
. "$(dirname "$0")/falhas.sh"
cd "$1" || exit 2
export LC_ALL=C

# Build outputs the documents may name; they need not exist.
CONSTRUIDOS=(build/snackit build/deb build/chroot build/mutantes build/reprotest build/repetir build/windows build/web)

# A file's text without its fenced code blocks, on one line, so that a link
# or a code span broken over two lines is still one.
texto() { sed '/^```/,/^```/d' "$1" | tr '\n' ' '; }

# GitHub's anchor of each heading: lower case, punctuation dropped, spaces as
# hyphens (headings with letters beyond ASCII are not linked to).
ancoras() {
  sed '/^```/,/^```/d' "$1" | sed -n 's/^#\{1,6\} *//p' |
    tr 'A-Z' 'a-z' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}

construido() {
  local c
  for c in "${CONSTRUIDOS[@]}"; do
    case $1 in "$c" | "$c"/*) return 0 ;; esac
  done
  return 1
}

declare -A alvos
for a in $(sed -n 's/^\([a-z][a-z0-9-]*\):.*/\1/p' Makefile); do alvos[$a]=1; done

for doc in README.md CONTRIBUTING.md docs/*.md; do
  [ -f "$doc" ] || { falha "$doc: missing"; continue; }
  dir=$(dirname "$doc")
  corpo=$(texto "$doc")

  while IFS= read -r alvo; do
    alvo=${alvo#](}
    alvo=${alvo%)}
    case $alvo in http://* | https://* | mailto:* | "") continue ;; esac
    caminho=${alvo%%#*}
    ancora=
    [ "$caminho" != "$alvo" ] && ancora=${alvo#*#}
    arquivo=$doc
    if [ -n "$caminho" ]; then
      arquivo=$dir/$caminho
      [ -e "$arquivo" ] || { falha "$doc: the link ($alvo) leads to no file"; continue; }
    fi
    if [ -n "$ancora" ] && ! ancoras "$arquivo" | grep -qxF "$ancora"; then
      falha "$doc: the link ($alvo): no heading of $arquivo has the anchor #$ancora"
    fi
  done < <(grep -o '](\([^)]*\))' <<<"$corpo")

  while IFS= read -r trecho; do
    trecho=${trecho//\`/}
    # make TARGET, alone or after variables and other commands
    if [[ $trecho =~ (^|[[:space:]\;\&\(])make[[:space:]]+([a-z][a-z0-9-]*) ]]; then
      alvo=${BASH_REMATCH[2]}
      [ -n "${alvos[$alvo]:-}" ] || falha "$doc: \`$trecho\`: the Makefile has no target $alvo"
      continue
    fi
    # A path of the tree, from its top: relative, of two parts at least (a bare
    # name may be one inside a package or an archive), with no placeholder,
    # variable, option or space in it.
    case $trecho in
      *[[:space:]]* | *'$'* | *'~'* | *'%'* | *'\'* | *'<'* | *'='* | *:* | /* | -*) continue ;;
      ?*/?*) ;;
      *) continue ;;
    esac
    construido "$trecho" && continue
    # a glob names something that exists when it matches
    compgen -G "$trecho" >/dev/null || [ -e "$trecho" ] ||
      falha "$doc: \`$trecho\` is no file or folder of the tree"
  done < <(grep -o '`[^`]*`' <<<"$corpo")
done

fim
