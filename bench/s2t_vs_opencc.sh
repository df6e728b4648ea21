#!/usr/bin/env bash
# Simplified-to-traditional conversion of a 100 MB simplified Chinese text:
# moravel-text s2t against Debian's opencc with its s2t.json configuration.
# usage: bench/s2t_vs_opencc.sh BUILD_DIR (a Release build holding src/cli/moravel-text)
set -euo pipefail
bin="${1:?usage: $0 BUILD_DIR}/src/cli/moravel-text"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/para.txt" <<'TEXT'
　　这是一段用于测试简体转繁体速度的中文文本。我们的编辑器专门处理纯文本的排版，包括重新分段、竖排、表格和字符转换等功能。
　　历史上，汉字经历了漫长的发展过程。从甲骨文、金文到小篆、隶书，再到楷书，字形不断简化。二十世纪五十年代，中国大陆推行简化字，许多常用汉字的笔画大为减少，例如“发展”“后来”“干部”“里面”“头发”等词语。
　　简体字和繁体字之间并非总是一一对应。有些简体字对应多个繁体字，比如“发”可以是“發”也可以是“髮”，“后”可以是“後”也可以是“后”，“干”可以是“幹”“乾”或“干”。因此，逐字转换难免出现误差，需要结合上下文才能准确判断。
　　不过，对于大多数日常文本，逐字转换已经能够满足需要。报纸、杂志、网页和电子邮件中的文字，经过转换之后基本可以阅读。开发者在设计转换表时，通常选择最常见的对应关系，并且保证转换前后文本的长度不变。
　　在计算机处理中文的早期，国家标准GB2312收录了六千七百多个汉字，后来扩展为GBK，收录了两万多个字符，其中包括大量繁体字。因为GBK同时包含简体和繁体，所以在同一个文件中可以自由地进行两种字形之间的转换。
　　学习汉语的外国学生常常问：应该先学简体还是先学繁体？老师们的回答各不相同。有人认为简体字笔画少，容易记忆；也有人认为繁体字保留了更多的字源信息，有助于理解汉字的构造。无论如何，两种字体都是中华文化的重要组成部分。
　　春天来了，万物复苏。公园里的树木长出了新叶，湖边的柳条随风飘动，孩子们在草地上放风筝。远处的山峦笼罩在薄雾之中，仿佛一幅淡雅的水墨画。人们走出家门，享受温暖的阳光和清新的空气。
　　经济发展带来了巨大的变化。城市里高楼林立，交通四通八达，电子商务和移动支付改变了人们的购物习惯。与此同时，环境保护、资源节约和社会公平也成为越来越受关注的问题。
TEXT
# Whole paragraphs up to 100 MB (no character cut in half).
size=$(stat -c %s "$work/para.txt")
count=$((100000000 / size))
for ((k = 0; k < 1000; k++)); do cat "$work/para.txt"; done > "$work/chunk.txt"
{
  for ((i = 0; i < count / 1000; i++)); do cat "$work/chunk.txt"; done
  for ((i = 0; i < count % 1000; i++)); do cat "$work/para.txt"; done
} > "$work/zh100.txt"
echo "input: $(stat -c %s "$work/zh100.txt") bytes"
/usr/bin/time -f "moravel-text s2t: %e s wall, %M KB peak" "$bin" s2t < "$work/zh100.txt" > "$work/ours.txt"
/usr/bin/time -f "opencc -c s2t.json: %e s wall, %M KB peak" opencc -c s2t.json -i "$work/zh100.txt" -o "$work/opencc.txt"
# How far the character table and OpenCC's phrase-aware conversion differ.
cmp -l "$work/ours.txt" "$work/opencc.txt" | wc -l | xargs echo "differing bytes:"
# OpenCC restricted to its character dictionary: the same kind of conversion.
cat > "$work/s2t_chars.json" <<'JSON'
{"name": "s2t characters only",
 "segmentation": {"type": "mmseg", "dict": {"type": "ocd2", "file": "/usr/share/opencc/STCharacters.ocd2"}},
 "conversion_chain": [{"dict": {"type": "ocd2", "file": "/usr/share/opencc/STCharacters.ocd2"}}]}
JSON
opencc -c "$work/s2t_chars.json" -i "$work/para.txt" -o "$work/para_opencc_chars.txt"
"$bin" s2t < "$work/para.txt" > "$work/para_ours.txt"
cmp -l "$work/para_ours.txt" "$work/para_opencc_chars.txt" | wc -l | xargs echo "sample paragraph, differing bytes against OpenCC's character dictionary alone:"
