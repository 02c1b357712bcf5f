# The front-end scenario again on a 1920 x 1080 screen, where the window opens
# at factor 2 (1280 x 960) and every click lands in window pixels.
export SCREEN=1920x1080 SCALE=2
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/10_menus.sh"
