<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>クレジット</translation>
    </message>
    <message>
        <source>The Gloomglass developers</source>
        <translation>Gloomglass
開発陣</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>The program icon was drawn for Gloomglass by its developers. Gloomglass and its icon are published under the MIT licence (https://opensource.org/licenses/MIT).</source>
        <translation>プログラムのアイコンは、Gloomglass の開発チームが描き下ろしたものです。Gloomglass とそのアイコンは MIT ライセンス (https://opensource.org/licenses/MIT) で公開されています。</translation>
    </message>
    <message>
        <source>Gloomglass is built with Qt 6 (https://www.qt.io/), used under the GNU Lesser General Public License version 3 (https://www.gnu.org/licenses/lgpl-3.0.html).</source>
        <translation>Gloomglass は Qt 6 (https://www.qt.io/) で作られています。Qt は GNU Lesser General Public License バージョン 3 (https://www.gnu.org/licenses/lgpl-3.0.html) に基づいて使用しています。</translation>
    </message>
    <message>
        <source>The tool bar pictures come from the desktop&apos;s icon theme; where the desktop has none, Gloomglass draws its own.</source>
        <translation>ツールバーの画像は、デスクトップのアイコンテーマのものです。テーマがない場合は Gloomglass が独自に描画します。</translation>
    </message>
    <message>
        <source>Saving to GIF is made possible by the giflib library (https://sourceforge.net/projects/giflib/), published under the MIT licence (https://opensource.org/licenses/MIT).</source>
        <translation>GIF 形式での保存には giflib ライブラリ (https://sourceforge.net/projects/giflib/) を使用しています。giflib は MIT ライセンス (https://opensource.org/licenses/MIT) で公開されています。</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
</context>
<context>
    <name>CoreTexts</name>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>中立</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>紫</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黒</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>オレンジ</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Impenetrable Rock</source>
        <translation>掘削不能の岩</translation>
    </message>
    <message>
        <source>Gold Seam</source>
        <translation>金鉱脈</translation>
    </message>
    <message>
        <source>Gem Seam</source>
        <translation>宝石鉱脈</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>土</translation>
    </message>
    <message>
        <source>Reinforced Wall</source>
        <translation>補強壁</translation>
    </message>
    <message>
        <source>Room Wall</source>
        <translation>部屋の壁</translation>
    </message>
    <message>
        <source>Damaged Wall</source>
        <translation>損傷した壁</translation>
    </message>
    <message>
        <source>Lava</source>
        <translation>溶岩</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>水</translation>
    </message>
    <message>
        <source>Dirt Path</source>
        <translation>土の通路</translation>
    </message>
    <message>
        <source>Claimed Path</source>
        <translation>占領済みの通路</translation>
    </message>
    <message>
        <source>Purple Path</source>
        <translation>紫の通路</translation>
    </message>
    <message>
        <source>Treasure Room</source>
        <translation>宝物庫</translation>
    </message>
    <message>
        <source>Lair</source>
        <translation>寝床</translation>
    </message>
    <message>
        <source>Hatchery</source>
        <translation>孵化場</translation>
    </message>
    <message>
        <source>Training Room</source>
        <translation>訓練所</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>書庫</translation>
    </message>
    <message>
        <source>Bridge</source>
        <translation>橋</translation>
    </message>
    <message>
        <source>Guard Post</source>
        <translation>見張り台</translation>
    </message>
    <message>
        <source>Workshop</source>
        <translation>工房</translation>
    </message>
    <message>
        <source>Prison</source>
        <translation>牢獄</translation>
    </message>
    <message>
        <source>Torture Chamber</source>
        <translation>拷問部屋</translation>
    </message>
    <message>
        <source>Temple</source>
        <translation>神殿</translation>
    </message>
    <message>
        <source>Barracks</source>
        <translation>兵舎</translation>
    </message>
    <message>
        <source>Graveyard</source>
        <translation>墓地</translation>
    </message>
    <message>
        <source>Scavenger Room</source>
        <translation>スカベンジャールーム</translation>
    </message>
    <message>
        <source>Portal</source>
        <translation>ポータル</translation>
    </message>
    <message>
        <source>Dungeon Heart</source>
        <translation>ダンジョンハート</translation>
    </message>
    <message>
        <source>Wooden Door</source>
        <translation>木の扉</translation>
    </message>
    <message>
        <source>Braced Door</source>
        <translation>補強扉</translation>
    </message>
    <message>
        <source>Iron Door</source>
        <translation>鉄の扉</translation>
    </message>
    <message>
        <source>Magic Door</source>
        <translation>魔法の扉</translation>
    </message>
    <message>
        <source>Slab 50</source>
        <translation>スラブ 50</translation>
    </message>
    <message>
        <source>Secret Door</source>
        <translation>隠し扉</translation>
    </message>
    <message>
        <source>Bedrock</source>
        <translation>岩盤</translation>
    </message>
    <message>
        <source>Midas Door</source>
        <translation>ミダスの扉</translation>
    </message>
    <message>
        <source>Dense Gold Seam</source>
        <translation>高密度金鉱脈</translation>
    </message>
    <message>
        <source>Hero Gate</source>
        <translation>ヒーローゲート</translation>
    </message>
    <message>
        <source>Hero Gate %1</source>
        <translation>ヒーローゲート %1</translation>
    </message>
    <message>
        <source>Special Box</source>
        <translation>特殊ボックス</translation>
    </message>
    <message>
        <source>Special Box: %1</source>
        <translation>特殊ボックス: %1</translation>
    </message>
    <message>
        <source>Spell Book</source>
        <translation>呪文書</translation>
    </message>
    <message>
        <source>Workshop Box</source>
        <translation>工房の箱</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>%1, level %2 (%3)</source>
        <translation>%1、レベル %2（%3）</translation>
    </message>
    <message>
        <source>%1, locked (%2)</source>
        <translation>%1、施錠（%2）</translation>
    </message>
    <message>
        <source>%1, kind %2 (%3)</source>
        <translation>%1、種類 %2（%3）</translation>
    </message>
    <message>
        <source>Action Point %1</source>
        <translation>アクションポイント %1</translation>
    </message>
    <message>
        <source>Object %1</source>
        <translation>オブジェクト %1</translation>
    </message>
    <message>
        <source>Creature %1</source>
        <translation>クリーチャー %1</translation>
    </message>
    <message>
        <source>Trap %1</source>
        <translation>罠 %1</translation>
    </message>
    <message>
        <source>Door %1</source>
        <translation>扉 %1</translation>
    </message>
    <message>
        <source>Thing of class %1</source>
        <translation>クラス %1 の物</translation>
    </message>
    <message>
        <source>Unknown thing</source>
        <translation>不明な物</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>ウィザード</translation>
    </message>
    <message>
        <source>Barbarian</source>
        <translation>バーバリアン</translation>
    </message>
    <message>
        <source>Archer</source>
        <translation>アーチャー</translation>
    </message>
    <message>
        <source>Monk</source>
        <translation>モンク</translation>
    </message>
    <message>
        <source>Dwarf</source>
        <translation>ドワーフ</translation>
    </message>
    <message>
        <source>Knight</source>
        <translation>ナイト</translation>
    </message>
    <message>
        <source>Avatar</source>
        <translation>アバター</translation>
    </message>
    <message>
        <source>Tunneller</source>
        <translation>トンネラー</translation>
    </message>
    <message>
        <source>Witch</source>
        <translation>ウィッチ</translation>
    </message>
    <message>
        <source>Giant</source>
        <translation>ジャイアント</translation>
    </message>
    <message>
        <source>Fairy</source>
        <translation>フェアリー</translation>
    </message>
    <message>
        <source>Thief</source>
        <translation>シーフ</translation>
    </message>
    <message>
        <source>Samurai</source>
        <translation>サムライ</translation>
    </message>
    <message>
        <source>Horned Reaper</source>
        <translation>ホーンドリーパー</translation>
    </message>
    <message>
        <source>Skeleton</source>
        <translation>スケルトン</translation>
    </message>
    <message>
        <source>Troll</source>
        <translation>トロール</translation>
    </message>
    <message>
        <source>Dragon</source>
        <translation>ドラゴン</translation>
    </message>
    <message>
        <source>Demon Spawn</source>
        <translation>デーモンスポーン</translation>
    </message>
    <message>
        <source>Fly</source>
        <translation>フライ</translation>
    </message>
    <message>
        <source>Dark Mistress</source>
        <translation>ダークミストレス</translation>
    </message>
    <message>
        <source>Warlock</source>
        <translation>ウォーロック</translation>
    </message>
    <message>
        <source>Bile Demon</source>
        <translation>バイルデーモン</translation>
    </message>
    <message>
        <source>Imp</source>
        <translation>インプ</translation>
    </message>
    <message>
        <source>Beetle</source>
        <translation>ビートル</translation>
    </message>
    <message>
        <source>Vampire</source>
        <translation>ヴァンパイア</translation>
    </message>
    <message>
        <source>Spider</source>
        <translation>スパイダー</translation>
    </message>
    <message>
        <source>Hell Hound</source>
        <translation>ヘルハウンド</translation>
    </message>
    <message>
        <source>Ghost</source>
        <translation>ゴースト</translation>
    </message>
    <message>
        <source>Tentacle</source>
        <translation>テンタクル</translation>
    </message>
    <message>
        <source>Orc</source>
        <translation>オーク</translation>
    </message>
    <message>
        <source>Floating Spirit</source>
        <translation>フローティングスピリット</translation>
    </message>
    <message>
        <source>Time Mage</source>
        <translation>タイムメイジ</translation>
    </message>
    <message>
        <source>Druid</source>
        <translation>ドルイド</translation>
    </message>
    <message>
        <source>Bird</source>
        <translation>バード</translation>
    </message>
    <message>
        <source>Maiden</source>
        <translation>メイデン</translation>
    </message>
    <message>
        <source>Spiderling</source>
        <translation>スパイダーリング</translation>
    </message>
    <message>
        <source>Boulder Trap</source>
        <translation>岩の罠</translation>
    </message>
    <message>
        <source>Alarm Trap</source>
        <translation>警報の罠</translation>
    </message>
    <message>
        <source>Poison Gas Trap</source>
        <translation>毒ガスの罠</translation>
    </message>
    <message>
        <source>Lightning Trap</source>
        <translation>稲妻の罠</translation>
    </message>
    <message>
        <source>Word of Power Trap</source>
        <translation>力の言葉の罠</translation>
    </message>
    <message>
        <source>Lava Trap</source>
        <translation>溶岩の罠</translation>
    </message>
    <message>
        <source>Demolition Trap</source>
        <translation>爆破の罠</translation>
    </message>
    <message>
        <source>Sentry Trap</source>
        <translation>見張りの罠</translation>
    </message>
    <message>
        <source>Ballista Trap</source>
        <translation>バリスタの罠</translation>
    </message>
    <message>
        <source>Reveal Map</source>
        <translation>マップ公開</translation>
    </message>
    <message>
        <source>Resurrect Creature</source>
        <translation>クリーチャー復活</translation>
    </message>
    <message>
        <source>Transfer Creature</source>
        <translation>クリーチャー移送</translation>
    </message>
    <message>
        <source>Steal Hero</source>
        <translation>ヒーロー奪取</translation>
    </message>
    <message>
        <source>Multiply Creatures</source>
        <translation>クリーチャー増殖</translation>
    </message>
    <message>
        <source>Increase Level</source>
        <translation>レベルアップ</translation>
    </message>
    <message>
        <source>Make Safe</source>
        <translation>安全化</translation>
    </message>
    <message>
        <source>Hidden World</source>
        <translation>隠された世界</translation>
    </message>
    <message>
        <source>Heal All</source>
        <translation>全回復</translation>
    </message>
    <message>
        <source>Get Gold</source>
        <translation>ゴールド獲得</translation>
    </message>
    <message>
        <source>Make Angry</source>
        <translation>激怒</translation>
    </message>
    <message>
        <source>Make Unsafe</source>
        <translation>危険化</translation>
    </message>
</context>
<context>
    <name>EmptyMapHint</name>
    <message>
        <source>Open a folder of levels, or drop a level file or a folder here.</source>
        <translation>レベルのフォルダーを開くか、レベルのファイルやフォルダーをここにドロップしてください。</translation>
    </message>
    <message>
        <source>Open Folder…</source>
        <translation>フォルダーを開く…</translation>
    </message>
</context>
<context>
    <name>FactsText</name>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Size: %1 x %2</source>
        <translation>サイズ: %1 x %2</translation>
    </message>
    <message>
        <source>Compressed!</source>
        <translation>圧縮済み！</translation>
    </message>
    <message>
        <source>Keepers: %1</source>
        <translation>キーパー: %1</translation>
    </message>
    <message>
        <source>Hero gates: %1</source>
        <translation>ヒーローゲート: %1</translation>
    </message>
    <message>
        <source>Creatures: %1</source>
        <translation>クリーチャー: %1</translation>
    </message>
    <message>
        <source>Special boxes: %1</source>
        <translation>特殊ボックス: %1</translation>
    </message>
    <message>
        <source>Gold slabs: %1, gem slabs: %2</source>
        <translation>金鉱: %1、宝石鉱: %2</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>作者: %1</translation>
    </message>
    <message>
        <source>Description: %1</source>
        <translation>説明: %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>日付: %1</translation>
    </message>
    <message>
        <source>Kind: %1</source>
        <translation>種類: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>警告: %1</translation>
    </message>
    <message>
        <source>Special boxes: %1 (%2)</source>
        <translation>特殊ボックス: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>GalleryExport</name>
    <message>
        <source>Export Gallery</source>
        <translation>ギャラリーの書き出し</translation>
    </message>
    <message>
        <source>Writing the gallery…</source>
        <translation>ギャラリーを書き出しています…</translation>
    </message>
    <message>
        <source>The gallery could not be written.</source>
        <translation>ギャラリーを書き出せませんでした。</translation>
    </message>
    <message>
        <source>The gallery is written to %1.</source>
        <translation>ギャラリーを %1 に書き出しました。</translation>
    </message>
    <message>
        <source>Levels that could not be read: %1. The page says why.</source>
        <translation>読み込めなかったレベル：%1 件。理由はページに書かれています。</translation>
    </message>
</context>
<context>
    <name>KeyboardShortcutsDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>コマンド</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>キー</translation>
    </message>
</context>
<context>
    <name>LegendPanel</name>
    <message>
        <source>Dungeon heart</source>
        <translation>ダンジョンハート</translation>
    </message>
    <message>
        <source>Hero gate</source>
        <translation>ヒーローゲート</translation>
    </message>
    <message>
        <source>Creature</source>
        <translation>クリーチャー</translation>
    </message>
    <message>
        <source>Trap</source>
        <translation>罠</translation>
    </message>
    <message>
        <source>Special box</source>
        <translation>特殊ボックス</translation>
    </message>
    <message>
        <source>Spell book</source>
        <translation>呪文書</translation>
    </message>
    <message>
        <source>Workshop crate</source>
        <translation>工房の箱</translation>
    </message>
    <message>
        <source>Action point</source>
        <translation>アクションポイント</translation>
    </message>
    <message>
        <source>Custom box</source>
        <translation>カスタムボックス</translation>
    </message>
    <message>
        <source>Unknown thing</source>
        <translation>不明な物</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>凡例</translation>
    </message>
</context>
<context>
    <name>LevelList</name>
    <message>
        <source>Unknown name</source>
        <translation>名前不明</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Parties: %1 (heroes: %2)</source>
        <translation>パーティー：%1（ヒーロー：%2）</translation>
    </message>
    <message>
        <source>AP %1</source>
        <translation>AP %1</translation>
    </message>
    <message>
        <source>Gate %1</source>
        <translation>ゲート %1</translation>
    </message>
    <message>
        <source>Dungeon Keeper level</source>
        <translation>Dungeon Keeper のレベル</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>Set Game Directory</source>
        <translation>ゲームフォルダーを設定</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>すべて保存</translation>
    </message>
    <message>
        <source>Save Selected Maps</source>
        <translation>選択したマップを保存</translation>
    </message>
    <message>
        <source>Export Gallery</source>
        <translation>ギャラリーの書き出し</translation>
    </message>
    <message>
        <source>Unable to detect language, because keeperfx.cfg cannot be found.</source>
        <translation>keeperfx.cfg が見つからないため、言語を検出できません。</translation>
    </message>
    <message>
        <source>Compressed!</source>
        <translation>圧縮済み！</translation>
    </message>
    <message>
        <source>Unknown (kind %1)</source>
        <translation>不明（種類 %1）</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>ほか %1 件</translation>
    </message>
    <message>
        <source>Set Game Directory…</source>
        <translation>ゲームフォルダーを設定…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>There are no levels (.slb files) in &quot;%1&quot;.</source>
        <translation>「%1」にはレベル (.slb ファイル) がありません。</translation>
    </message>
    <message>
        <source>Archives</source>
        <translation>アーカイブ</translation>
    </message>
    <message>
        <source>Open Archive</source>
        <translation>アーカイブを開く</translation>
    </message>
    <message>
        <source>Not all of %1 could be read:</source>
        <translation>%1 の一部を読み込めませんでした:</translation>
    </message>
    <message>
        <source>%1 holds no level files.</source>
        <translation>%1 にはレベルファイルがありません。</translation>
    </message>
    <message>
        <source>Level folders in %1:</source>
        <translation>%1 のレベルフォルダー:</translation>
    </message>
    <message>
        <source>The level &quot;%1&quot; was deleted or moved away.</source>
        <translation>レベル「%1」は削除されたか移動されました。</translation>
    </message>
    <message>
        <source>Zoom %1x</source>
        <translation>拡大 %1x</translation>
    </message>
    <message>
        <source>Seen by %1</source>
        <translation>%1 の視点</translation>
    </message>
</context>
<context>
    <name>MapSaving</name>
    <message>
        <source>Graphics Interchange Format (*.gif)</source>
        <translation>GIF 画像 (*.gif)</translation>
    </message>
    <message>
        <source>Portable Network Graphic (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
    <message>
        <source>Joint Picture Expert Group (*.jpeg;*.jpg;*.jpe;*.jfif)</source>
        <translation>JPEG 画像 (*.jpeg;*.jpg;*.jpe;*.jfif)</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>ビットマップ画像 (*.bmp)</translation>
    </message>
    <message>
        <source>WebP (*.webp)</source>
        <translation>WebP 画像 (*.webp)</translation>
    </message>
    <message>
        <source>Overwrite file &quot;%1&quot;?</source>
        <translation>ファイル &quot;%1&quot; を上書きしますか?</translation>
    </message>
    <message>
        <source>The level &quot;%1&quot; could not be saved as &quot;%2&quot;; the levels after it were not saved.</source>
        <translation>レベル「%1」を「%2」として保存できませんでした。これより後のレベルは保存されていません。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Nothing was saved to &quot;%1&quot;: the file name needs one of the extensions .bmp, .png, .jpg, .jpeg, .jpe, .jfif, .gif or .webp.</source>
        <translation>「%1」には何も保存されていません。ファイル名の拡張子は .bmp、.png、.jpg、.jpeg、.jpe、.jfif、.gif、.webp のいずれかにしてください。</translation>
    </message>
    <message>
        <source>Saving maps…</source>
        <translation>マップを保存しています…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Pictures written to &quot;%1&quot;: %2.</source>
        <translation>「%1」に保存した画像: %2。</translation>
    </message>
    <message>
        <source>Compressed levels skipped: %1.</source>
        <translation>スキップした圧縮レベル: %1。</translation>
    </message>
    <message>
        <source>Existing pictures kept: %1.</source>
        <translation>残した既存の画像: %1。</translation>
    </message>
    <message>
        <source>Failed: %1.</source>
        <translation>失敗: %1。</translation>
    </message>
    <message>
        <source>Cancelled before the end.</source>
        <translation>途中でキャンセルしました。</translation>
    </message>
</context>
<context>
    <name>PackOverview</name>
    <message>
        <source>Filter by name</source>
        <translation>名前で絞り込む</translation>
    </message>
    <message>
        <source>Thumbnail size</source>
        <translation>サムネイルの大きさ</translation>
    </message>
</context>
<context>
    <name>PinnedReadoutPanel</name>
    <message>
        <source>Pinned Slab</source>
        <translation>固定したスラブ</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>固定を解除</translation>
    </message>
    <message>
        <source>Unpin the slab (Esc)</source>
        <translation>スラブの固定を解除 (Esc)</translation>
    </message>
</context>
<context>
    <name>PlayerFilterBox</name>
    <message>
        <source>Player filter</source>
        <translation>プレイヤーの絞り込み</translation>
    </message>
</context>
<context>
    <name>ScriptPanel</name>
    <message>
        <source>Script</source>
        <translation>スクリプト</translation>
    </message>
    <message>
        <source>This level has no script.</source>
        <translation>このレベルにはスクリプトがありません。</translation>
    </message>
    <message>
        <source>Only a Lua script, which is not read.</source>
        <translation>Lua スクリプトのみで、読み込まれません。</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Parties: %1 (heroes: %2)</source>
        <translation>パーティー：%1（ヒーロー：%2）</translation>
    </message>
    <message>
        <source>Arrivals: %1</source>
        <translation>到着：%1</translation>
    </message>
    <message>
        <source>Errors: %1, warnings: %2</source>
        <translation>エラー：%1、警告：%2</translation>
    </message>
    <message>
        <source>Its Lua script is not read.</source>
        <translation>Lua スクリプトは読み込まれません。</translation>
    </message>
    <message>
        <source>error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Line %1: %2: %3 [%4]</source>
        <translation>%1 行目：%2：%3 [%4]</translation>
    </message>
</context>
<context>
    <name>ShownLevel</name>
    <message>
        <source>when %1 reaches action point %2</source>
        <translation>%1 がアクションポイント %2 に到達したとき</translation>
    </message>
    <message>
        <source>%1 arrives (line %2)</source>
        <translation>%1 が到着（%2 行目）</translation>
    </message>
    <message>
        <source>at the start</source>
        <translation>開始時</translation>
    </message>
</context>
<context>
    <name>ThumbnailModel</name>
    <message>
        <source>Script errors: %1</source>
        <translation>スクリプトのエラー：%1</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>圧縮</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>読み込めません</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>Gloomglass</source>
        <translation>Gloomglass</translation>
    </message>
    <message>
        <source>Open Levels…</source>
        <translation>レベルを開く…</translation>
    </message>
    <message>
        <source>Open Folder…</source>
        <translation>フォルダーを開く…</translation>
    </message>
    <message>
        <source>Game Folder…</source>
        <translation>ゲームフォルダー…</translation>
    </message>
    <message>
        <source>Game Archive…</source>
        <translation>ゲームのアーカイブ…</translation>
    </message>
    <message>
        <source>Drop level files, a folder or a .zip of a pack here, or open them with the buttons above.</source>
        <translation>レベルのファイル、フォルダー、パックの .zip をここにドロップするか、上のボタンで開いてください。</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>地図</translation>
    </message>
    <message>
        <source>Name language</source>
        <translation>名前の言語</translation>
    </message>
    <message>
        <source>Auto Detect</source>
        <translation>自動検出</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>順序</translation>
    </message>
    <message>
        <source>By File Name</source>
        <translation>ファイル名順</translation>
    </message>
    <message>
        <source>In Game Order</source>
        <translation>ゲーム内の順</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>プレイヤー</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Show Things</source>
        <translation>物を表示</translation>
    </message>
    <message>
        <source>Flash Neutral Rooms</source>
        <translation>中立の部屋を点滅</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>全体表示</translation>
    </message>
    <message>
        <source>Save PNG</source>
        <translation>PNG で保存</translation>
    </message>
    <message>
        <source>Pack Overview</source>
        <translation>パック一覧</translation>
    </message>
    <message>
        <source>Back to the Map</source>
        <translation>地図に戻る</translation>
    </message>
    <message>
        <source>Filter by name</source>
        <translation>名前で絞り込む</translation>
    </message>
    <message>
        <source>Thumbnail size</source>
        <translation>サムネイルの大きさ</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>圧縮</translation>
    </message>
    <message>
        <source>This level is compressed and cannot be shown.</source>
        <translation>このレベルは圧縮されているため表示できません。</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>読み込めません</translation>
    </message>
    <message>
        <source>Unknown name</source>
        <translation>名前不明</translation>
    </message>
    <message>
        <source>Facts</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Size: %1 x %2</source>
        <translation>大きさ: %1 x %2</translation>
    </message>
    <message>
        <source>Keepers: %1</source>
        <translation>キーパー: %1</translation>
    </message>
    <message>
        <source>Hero gates: %1</source>
        <translation>ヒーローゲート: %1</translation>
    </message>
    <message>
        <source>Creatures: %1</source>
        <translation>クリーチャー: %1</translation>
    </message>
    <message>
        <source>Special boxes: %1</source>
        <translation>特殊ボックス: %1</translation>
    </message>
    <message>
        <source>Gold slabs: %1, gem slabs: %2</source>
        <translation>金のスラブ: %1、宝石のスラブ: %2</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>作者: %1</translation>
    </message>
    <message>
        <source>Description: %1</source>
        <translation>説明: %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>日付: %1</translation>
    </message>
    <message>
        <source>Kind: %1</source>
        <translation>種類: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>警告: %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>ほか %1 件</translation>
    </message>
    <message>
        <source>Things on this slab</source>
        <translation>このスラブの物</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>No level files (.slb) were found in what was opened.</source>
        <translation>開いたものの中にレベルのファイル (.slb) はありませんでした。</translation>
    </message>
    <message>
        <source>%1: not a zip archive, or a damaged one.</source>
        <translation>%1: zip アーカイブではないか、壊れています。</translation>
    </message>
    <message>
        <source>%1: the archive is damaged at &quot;%2&quot;.</source>
        <translation>%1: アーカイブは「%2」で壊れています。</translation>
    </message>
    <message>
        <source>%1: refused, it would unpack to more than 512 MiB.</source>
        <translation>%1: 展開すると 512 MiB を超えるため拒否しました。</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; was left out, it is not a plain name inside the archive.</source>
        <translation>%1: 「%2」はアーカイブ内の普通の名前ではないため除外しました。</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; was left out, it is encrypted.</source>
        <translation>%1: 「%2」は暗号化されているため除外しました。</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; was left out, its compression is not supported.</source>
        <translation>%1: 「%2」は対応していない圧縮方式のため除外しました。</translation>
    </message>
    <message>
        <source>%1 files opened.</source>
        <translation>%1 個のファイルを開きました。</translation>
    </message>
    <message>
        <source>Game folder: %1 files.</source>
        <translation>ゲームフォルダー: %1 個のファイル。</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>%1 を読み込み中…</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>エラー: %1</translation>
    </message>
    <message>
        <source>Levels are read on this computer and never sent anywhere.</source>
        <translation>レベルはこのコンピューターで読み込まれ、どこにも送られません。</translation>
    </message>
</context>
<context>
    <name>WindowActions</name>
    <message>
        <source>Script</source>
        <translation>スクリプト</translation>
    </message>
    <message>
        <source>Tool Bar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Set Game Directory</source>
        <translation>ゲームフォルダーを設定</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Open Folder…</source>
        <translation>フォルダーを開く…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>すべて保存</translation>
    </message>
    <message>
        <source>Export Gallery…</source>
        <translation>ギャラリーの書き出し…</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>再読み込み</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>実際のサイズ</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>ウィンドウに合わせる</translation>
    </message>
    <message>
        <source>Show Things</source>
        <translation>物を表示</translation>
    </message>
    <message>
        <source>Pack Overview</source>
        <translation>パック一覧</translation>
    </message>
    <message>
        <source>Sort Levels</source>
        <translation>レベルの並べ替え</translation>
    </message>
    <message>
        <source>By File Name</source>
        <translation>ファイル名順</translation>
    </message>
    <message>
        <source>In Game Order</source>
        <translation>ゲーム内の順序</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Flash Neutral Rooms</source>
        <translation>中立の部屋を点滅</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>プレイヤー</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>中立</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>紫</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黒</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>オレンジ</translation>
    </message>
    <message>
        <source>Name Language</source>
        <translation>レベル名の言語</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>French</source>
        <translation>フランス語</translation>
    </message>
    <message>
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>イタリア語</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>スペイン語</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>スウェーデン語</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>ポーランド語</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>オランダ語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>中国語（簡体字）</translation>
    </message>
    <message>
        <source>Chinese (Traditional)</source>
        <translation>中国語（繁体字）</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>ロシア語</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>チェコ語</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韓国語</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>ウクライナ語</translation>
    </message>
    <message>
        <source>Portuguese (Brazil)</source>
        <translation>ポルトガル語（ブラジル）</translation>
    </message>
    <message>
        <source>Latin</source>
        <translation>ラテン語</translation>
    </message>
    <message>
        <source>Auto Detect</source>
        <translation>自動検出</translation>
    </message>
    <message>
        <source>Fast Paint</source>
        <translation>高速描画</translation>
    </message>
    <message>
        <source>Show File Names</source>
        <translation>ファイル名を表示</translation>
    </message>
    <message>
        <source>Batch Save</source>
        <translation>一括保存</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>Automatically Overwrite</source>
        <translation>自動的に上書き</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>表示言語</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Save Selected Maps</source>
        <translation>選択したマップを保存</translation>
    </message>
    <message>
        <source>Save and Copy at 1x</source>
        <translation>保存とコピーを等倍で</translation>
    </message>
    <message>
        <source>Unpin the Slab</source>
        <translation>スラブの固定を解除</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Open Archive…</source>
        <translation>アーカイブを開く…</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>凡例</translation>
    </message>
</context>
<context>
    <name>gallery</name>
    <message>
        <source>Parties</source>
        <translation>パーティー</translation>
    </message>
    <message>
        <source>%1 (heroes: %2)</source>
        <translation>%1（ヒーロー：%2）</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>スクリプト</translation>
    </message>
    <message>
        <source>errors: %1, warnings: %2</source>
        <translation>エラー：%1、警告：%2</translation>
    </message>
    <message>
        <source>Compressed: no picture</source>
        <translation>圧縮済み：画像なし</translation>
    </message>
    <message>
        <source>Cannot be read: %1</source>
        <translation>読み込めません：%1</translation>
    </message>
    <message>
        <source>Could not write the picture: %1</source>
        <translation>画像を書き込めません：%1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>Map of %1</source>
        <translation>%1 のマップ</translation>
    </message>
    <message>
        <source>Level Gallery</source>
        <translation>レベルギャラリー</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>絞り込み：</translation>
    </message>
    <message>
        <source>Name or file name</source>
        <translation>名前またはファイル名</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>並べ替え：</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>%1 of %2 levels</source>
        <translation>%2 レベル中 %1 件</translation>
    </message>
    <message>
        <source>Keepers</source>
        <translation>キーパー</translation>
    </message>
    <message>
        <source>Hero gates</source>
        <translation>ヒーローゲート</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>作者</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
</context>
</TS>
