#!/usr/bin/env bash
# The bundle as LV2's own tools read it: lv2_validate checks every Turtle file against the
# installed specifications, and lv2info (on lilv) lists the plug-in with its ports, presets and
# its editor, an X11 UI.
# Usage: check_bundle.sh BUNDLE
set -euo pipefail
bundle=$(cd "$1" && pwd)
plugin=https://drevik.example.org/plugins/drevik

validation=$(lv2_validate "$bundle"/*.ttl 2>&1) || { echo "$validation"; exit 1; }
if ! grep -q "^Found 0 errors" <<<"$validation"; then echo "$validation"; exit 1; fi
echo "lv2_validate: $(grep "^Found" <<<"$validation")"

info=$(LV2_PATH="$(dirname "$bundle"):/usr/lib/lv2" lv2info "$plugin" 2>&1)
if grep -qi "error" <<<"$info"; then echo "$info"; exit 1; fi
ports=$(grep -cE "^\s+Port [0-9]+:" <<<"$info")
controls=$(grep -c "lv2core#ControlPort" <<<"$info")
presets=$(sed -n '/^\s*Presets:/,/^\s*$/p' <<<"$info" | grep -cvE "Presets:|^\s*$")
editors=$(grep -cE "Class: +http://lv2plug.in/ns/extensions/ui#X11UI" <<<"$info" || true)
echo "lv2info: $(grep -m1 "Class:" <<<"$info" | xargs), $ports ports ($controls controls), $presets presets," \
  "$editors X11 UI"
[ "$ports" = 120 ] && [ "$controls" = 117 ] && [ "$presets" = 17 ] && [ "$editors" = 1 ]
