#!/bin/sh
# Another program reads the files d3dx8_images_test saved: ImageMagick must see their sizes
# and the screenshot's first pixel (the test pattern at 0,0 is red 11, green 40, blue 200).
set -e
tmp=$1
check() {
  got=$(identify -format '%m %wx%h' "$1")
  [ "$got" = "$2" ] || { echo "$1: identify says '$got', expected '$2'"; exit 1; }
}
check "$tmp/save_screenshot/Vyr Screenshot 1.bmp" "BMP3 37x23"
check "$tmp/save_screenshot/Vyr Screenshot 1.dds" "DDS 37x23"
check "$tmp/save_texture/chain.dds" "DDS 16x8"
check "$tmp/save_rgb/rgb.dds" "DDS 6x5"
check "$tmp/save_rects/part.bmp" "BMP3 5x3"
for f in "$tmp/save_screenshot/Vyr Screenshot 1.bmp" "$tmp/save_screenshot/Vyr Screenshot 1.dds"; do
  pixel=$(convert "$f" -format '%[fx:int(255*p{0,0}.r)],%[fx:int(255*p{0,0}.g)],%[fx:int(255*p{0,0}.b)]' info:)
  [ "$pixel" = "11,40,200" ] || { echo "$f: first pixel $pixel"; exit 1; }
done
echo "ImageMagick reads every saved file"
