#!/usr/bin/env bash
# Checks that includes between the source folders run one way: a file may
# include its own folder and the folders below it in the order below, never
# a folder above it. With one order for all folders, two folders can never
# include each other.
#
# Usage: tools/check_layers.sh [REPO_ROOT]   (exit 1 and one line a fault)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# Lowest first. The core's folders: the text model, the cell grid, the edit
# rules and runner, the layout pieces that several features share, then the
# features. The editor's wings over the core, then the command-line tool.
ORDER=(
  core/system core/text core/grid core/edit core/layout
  core/print core/reflow core/table core/convert
  app/platform app/editor app/menus app/commands app/printing app/dialogs app/help app/window app/main
  cli
)
declare -A RANK
for i in "${!ORDER[@]}"; do RANK[${ORDER[$i]}]=$i; done

# The folder an include names: core folders are included as "text/x.h",
# the editor's wings as "platform/x.h".
declare -A CORE_DIR APP_DIR
for d in src/core/*/; do d=${d%/}; CORE_DIR[${d#src/core/}]=1; done
for d in src/app/*/; do d=${d%/}; APP_DIR[${d#src/app/}]=1; done

folder_of() {  # path of a source file -> its place in ORDER
  case $1 in
    src/core/*/*) local f=${1#src/core/}; echo "core/${f%%/*}" ;;
    src/app/testing/*) echo "" ;;  # test doubles may use any wing
    src/app/*/*) local f=${1#src/app/}; echo "app/${f%%/*}" ;;
    src/app/*) echo "app/main" ;;
    src/cli/*) echo "cli" ;;
    *) echo "" ;;
  esac
}

faults=0
while IFS= read -r file; do
  from=$(folder_of "$file")
  [ -n "$from" ] || continue
  if [ -z "${RANK[$from]+x}" ]; then
    echo "$file: folder $from has no place in the order (tools/check_layers.sh)"
    faults=$((faults + 1))
    continue
  fi
  while IFS= read -r inc; do
    top=${inc%%/*}
    [ "$top" != "$inc" ] || continue  # a bare name: the file's own folder or a system header
    if [ -n "${CORE_DIR[$top]+x}" ]; then to="core/$top"
    elif [ -n "${APP_DIR[$top]+x}" ]; then to="app/$top"
    else continue; fi
    [ "$to" != "app/testing" ] || { echo "$file includes $inc: the test doubles are for tests only"; faults=$((faults + 1)); continue; }
    if [ -z "${RANK[$to]+x}" ]; then
      echo "$file includes $inc: folder $to has no place in the order"; faults=$((faults + 1))
    elif [ "${RANK[$to]}" -gt "${RANK[$from]}" ]; then
      echo "$file includes $inc: $from may not include $to, which stands above it"
      faults=$((faults + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

if [ "$faults" -gt 0 ]; then
  echo "check_layers: $faults include(s) run against the order"
  exit 1
fi
echo "check_layers: every include runs down the order"
