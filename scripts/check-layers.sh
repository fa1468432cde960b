#!/usr/bin/env bash
# Fails on an #include that crosses the layers the wrong way:
#   engine  src/platform                                  includes no game, scenes or app header
#   game    src/common src/screen src/services src/windows src/level src/pieces src/pause
#           src/shop src/map src/menu                   includes the engine and the game only
#   scenes  src/scenes                                    may add the game's headers
#   app     src/app                                       may add the scenes' headers
# Only the engine includes headers in <> other than the C++ standard library's, and its own
# headers under src/platform/internal, which it reaches by their path inside that folder
# ("physics/PhysicsWorld.h"). The engine's public headers include neither internal nor third-party
# headers (C and POSIX headers are allowed there), since every layer sees them. The front ends
# (app) may use C and POSIX headers too; the game and the scenes may not. Inside the engine, the window front end (src/platform/window) sits on top: nothing else in
# the engine includes it. Tests, benchmarks and fuzz targets may include what they test and are
# not checked. Inside the game, each folder includes only the folders before it in the game's
# order (game_rank below), and nothing but the wallet writes the diamond balance. CTest runs
# this script as the test `layers`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

layer_of_dir() {
  case "$1" in
    platform) echo engine ;;
    common | screen | services | windows | level | pieces | pause | shop | map | menu) echo game ;;
    scenes) echo scenes ;;
    app) echo app ;;
    *) echo internal ;;
  esac
}

# The game's folders in their order, lowest first: a folder includes only folders of its own
# rank or below (level and pieces share one). docs/architecture.md lists them and names the
# exceptions, which are the only files allowed to include above their folder:
declare -A game_rank=([common]=0 [screen]=1 [services]=2 [windows]=3 [level]=4 [pieces]=4 [shop]=5 [pause]=6
  [map]=7 [menu]=8)
# "file folder": the accessors make the stand-ins of the services they hand out; a watched
# video pays into the level and the shop.
order_exceptions=(
  "src/common/Services.cpp screen" "src/common/Services.cpp services" "src/common/Services.cpp pieces"
  "src/services/RewardRule.cpp level" "src/services/RewardRule.cpp pieces" "src/services/RewardRule.cpp shop"
)
order_exception() {
  local e
  for e in "${order_exceptions[@]}"; do [[ "$e" == "$1 $2" ]] && return 0; done
  return 1
}

# What each layer may include by the first folder of a quoted path.
allowed() {
  local from="$1" to="$2"
  case "$from:$to" in
    engine:engine | engine:internal) return 0 ;;
    game:engine | game:game) return 0 ;;
    scenes:engine | scenes:game | scenes:scenes) return 0 ;;
    app:engine | app:game | app:scenes | app:app) return 0 ;;
  esac
  return 1
}

# C and POSIX headers, which only the engine uses but which are no third-party library.
system_headers='^((sys|arpa|netinet|net)/[a-z_]+|(assert|ctype|dirent|errno|fcntl|limits|math|poll|pthread|signal|spawn|stddef|stdint|stdio|stdlib|string|strings|time|unistd)).h$'

failures=0
breach() {
  echo "$1:$2: $3" >&2
  failures=$((failures + 1))
}

while IFS= read -r file; do
  rel="${file#src/}"
  from="$(layer_of_dir "${rel%%/*}")"
  public_engine_header=0
  if [[ "$from" == engine && "$file" == *.h && "$file" != src/platform/internal/* ]]; then
    public_engine_header=1
  fi
  while IFS=: read -r line text; do
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      path="${BASH_REMATCH[1]}"
      if [[ "$path" == platform/internal/* ]]; then
        breach "$file" "$line" "\"$path\": internal engine headers are reached only from inside the engine, by their path in src/platform/internal"
        continue
      fi
      to="$(layer_of_dir "${path%%/*}")"
      if [[ "$path" != */* ]]; then to=internal; fi
      if [[ "$from" == engine && "$path" == platform/window/* && "$file" != src/platform/window/* ]]; then
        breach "$file" "$line" "\"$path\": the window front end is above the rest of the engine"
      elif ! allowed "$from" "$to"; then
        breach "$file" "$line" "the $from layer may not include \"$path\" ($to)"
      elif ((public_engine_header)) && [[ "$to" == internal ]]; then
        breach "$file" "$line" "a public engine header may not include the internal \"$path\""
      elif [[ "$from" == game && "$to" == game ]]; then
        src_folder="${rel%%/*}"
        dst_folder="${path%%/*}"
        if ((${game_rank[$dst_folder]} > ${game_rank[$src_folder]})) && ! order_exception "$file" "$dst_folder"; then
          breach "$file" "$line" "\"$path\": $src_folder/ comes before $dst_folder/ in the game's folder order (docs/architecture.md)"
        fi
      fi
    elif [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      path="${BASH_REMATCH[1]}"
      # The C++ standard library: plain names without a folder or an extension.
      [[ "$path" =~ ^[a-z_]+$ ]] && continue
      if [[ "$path" =~ $system_headers && ("$from" == engine || "$from" == app) ]]; then
        continue  # the operating system's own: the engine's (also in public headers) and the front ends'
      elif [[ "$from" != engine ]]; then
        breach "$file" "$line" "the $from layer may not include <$path>: go through the engine"
      elif ((public_engine_header)); then
        breach "$file" "$line" "a public engine header may not include the third-party <$path>: move it to src/platform/internal"
      fi
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sort)

# The diamond balance has one home: nothing but the wallet writes its key.
wallet=src/common/Wallet.cpp
while IFS= read -r file; do
  [[ "$file" == "$wallet" ]] && continue
  prev=""
  lineno=0
  while IFS= read -r text; do
    lineno=$((lineno + 1))
    if [[ "$text" =~ DataString::diamonds || "$text" =~ \"diamonds\" ]] &&
      [[ "$prev$text" =~ (Set(Int|String|Float|Color)|DeleteKey)[[:space:]]*\([[:space:]]*(DataString::diamonds|\"diamonds\") ]]; then
      breach "$file" "$lineno" "only the wallet ($wallet) writes the diamond balance: use Wallet::Earn, Spend or Set"
    fi
    prev="$text"
  done <"$file"
done < <(grep -r -l -E 'DataString::diamonds|"diamonds"' src --include='*.cpp' --include='*.h' | sort)

if ((failures)); then
  echo "check-layers: $failures breach(es) of the layers, the folder order or the wallet rule" >&2
  exit 1
fi
echo "check-layers: every include keeps to its layer and the game's folder order; only the wallet writes the balance"
