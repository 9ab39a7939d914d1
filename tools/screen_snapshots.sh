#!/usr/bin/env bash
# Writes the PNG and the transcript of a fixed set of scripted screens (start-up, every menu
# two and three levels deep in each configuration and language, help, stored results, TEL,
# TONE, the calibration code), so that a change meant to keep the pixels can be checked with
#   tools/screen_snapshots.sh KORA-HEADLESS before/ ; ... ; tools/screen_snapshots.sh KORA-HEADLESS after/
#   diff -r before/ after/
set -euo pipefail
runner=${1:?usage: screen_snapshots.sh KORA-HEADLESS OUTDIR}
out=${2:?usage: screen_snapshots.sh KORA-HEADLESS OUTDIR}
mkdir -p "$out"
clock=2026-01-01T10:00:00
down() { local s=""; for ((k = 0; k < $1; k++)); do s+=" DOWN"; done; printf '%s' "$s"; }
cases() {
  for cfg in 0 1 2; do
    for lang in en ru; do
      p="c${cfg}_${lang}"
      echo "${p}_boot0|$cfg|$lang|POWER WAIT:200"
      echo "${p}_boot1|$cfg|$lang|POWER WAIT:1000"
      echo "${p}_boot2|$cfg|$lang|POWER WAIT:2500"
      echo "${p}_main|$cfg|$lang|POWER WAIT:5000"
      echo "${p}_help|$cfg|$lang|POWER WAIT:5000 HELP"
      echo "${p}_helpidx|$cfg|$lang|POWER WAIT:5000 HELP ENTER"
      echo "${p}_helpidx2|$cfg|$lang|POWER WAIT:5000 HELP DOWN DOWN ENTER DOWN ENTER"
      echo "${p}_helpback|$cfg|$lang|POWER WAIT:5000 HELP DOWN ENTER ENTER ESC"
      echo "${p}_tel|$cfg|$lang|POWER WAIT:5000 F5"
      echo "${p}_telring|$cfg|$lang|POWER WAIT:5000 F5 F4 WAIT:1500"
      echo "${p}_cal|$cfg|$lang|POWER WAIT:5000 F6"
      echo "${p}_calcode|$cfg|$lang|POWER WAIT:5000 F6 ENTER 1 2 3"
      echo "${p}_calcode2|$cfg|$lang|POWER WAIT:5000 F6 ENTER 1 2 3 4 5 6 ENTER"
      for i in $(seq 0 12); do
        echo "${p}_m${i}|$cfg|$lang|POWER WAIT:5000$(down $i) ENTER"
        echo "${p}_m${i}h|$cfg|$lang|POWER WAIT:5000$(down $i) ENTER HELP"
        for j in $(seq 0 16); do
          echo "${p}_m${i}_${j}|$cfg|$lang|POWER WAIT:5000$(down $i) ENTER$(down $j) ENTER"
        done
        for f in F1 F2 F3 F4 F5 F6; do
          echo "${p}_m${i}_${f}|$cfg|$lang|POWER WAIT:5000$(down $i) ENTER $f"
        done
      done
      for j in $(seq 0 16); do
        for k in $(seq 0 12); do
          echo "${p}_master_${j}_${k}|$cfg|$lang|POWER WAIT:5000$(down 4) ENTER$(down $j) ENTER$(down $k) ENTER"
        done
        echo "${p}_master_${j}_F6|$cfg|$lang|POWER WAIT:5000$(down 4) ENTER$(down $j) ENTER F6"
      done
      for s in 8 9; do
        for j in $(seq 0 3); do
          q="${p}_stored${s}_${j}"
          echo "${q}|$cfg|$lang|POWER WAIT:5000$(down $s) ENTER$(down $j) ENTER"
          echo "${q}_recall|$cfg|$lang|POWER WAIT:5000$(down $s) ENTER$(down $j) ENTER DOWN DOWN ENTER"
          echo "${q}_page|$cfg|$lang|POWER WAIT:5000$(down $s) ENTER$(down $j) ENTER F6"
          echo "${q}_del|$cfg|$lang|POWER WAIT:5000$(down $s) ENTER$(down $j) ENTER DOWN F3"
          echo "${q}_deld|$cfg|$lang|POWER WAIT:5000$(down $s) ENTER$(down $j) ENTER DOWN F3 ENTER"
        done
      done
    done
  done
}
export runner out clock
cases | xargs -P "$(nproc)" -d '\n' -n 1 bash -c '
  IFS="|" read -r name cfg lang keys <<<"$1"
  "$runner" --config "$cfg" --lang "$lang" --clock "$clock" --keys "$keys" --png "$out/$name.png" --text >"$out/$name.txt"
' _
echo "$(ls "$out" | wc -l) files in $out"
