#!/bin/sh
# Prints the icon table of engine/ui/Icon.cpp from the icon font's name map, for the names the
# game uses. Add a name here, run this, and paste the output over the table.
#   tools/icons/icon_table.sh [path/to/_variables.scss]
set -eu
scss=${1:-/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss}
names="add arrow_back auto_fix_high auto_fix_normal bolt calendar_month card_giftcard casino check
chevron_right close emoji_events favorite flag help home info leaderboard lightbulb lock lock_open
monetization_on ondemand_video paid palette redeem refresh remove replay settings smart_display star
star_border timeline timer touch_app vibration volume_off volume_up workspace_premium zoom_in zoom_out
north_east play_arrow music_note policy description chat build"
for n in $names; do
    cp=$(sed -n "s/^[[:space:]]*\"$n\": \([0-9a-f]*\),\{0,1\}$/\1/p" "$scss")
    [ -n "$cp" ] || { echo "no icon named $n in $scss" >&2; exit 1; }
    echo "    {\"$n\", 0x$cp},"
done
