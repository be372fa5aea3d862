<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>aboutunit</name>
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
    <name>largeprevunit</name>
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
        <source>Open</source>
        <translation>開く</translation>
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
        <source>Copy</source>
        <translation>コピー</translation>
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
        <source>Name Language</source>
        <translation>レベル名の言語</translation>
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
        <source>Tool Bar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <source>Dungeon Keeper level</source>
        <translation>Dungeon Keeper のレベル</translation>
    </message>
    <message>
        <source>Compressed!</source>
        <translation>圧縮済み！</translation>
    </message>
    <message>
        <source>Unknown name</source>
        <translation>名前不明</translation>
    </message>
    <message>
        <source>Unable to detect language, because keeperfx.cfg cannot be found.</source>
        <translation>keeperfx.cfg が見つからないため、言語を検出できません。</translation>
    </message>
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
        <source>Nothing was saved to &quot;%1&quot;: the file name needs one of the extensions .bmp, .png, .jpg, .jpeg, .jpe, .jfif, .gif or .webp.</source>
        <translation>「%1」には何も保存されていません。ファイル名の拡張子は .bmp、.png、.jpg、.jpeg、.jpe、.jfif、.gif、.webp のいずれかにしてください。</translation>
    </message>
    <message>
        <source>The level &quot;%1&quot; could not be saved as &quot;%2&quot;; the levels after it were not saved.</source>
        <translation>レベル「%1」を「%2」として保存できませんでした。これより後のレベルは保存されていません。</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>Overwrite file &quot;%1&quot;?</source>
        <translation>ファイル &quot;%1&quot; を上書きしますか?</translation>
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
        <source>%1 written, %2 skipped as compressed, %3 failed.</source>
        <translation>%1 件を保存、%2 件を圧縮のためスキップ、%3 件が失敗しました。</translation>
    </message>
    <message>
        <source>Open Folder…</source>
        <translation>フォルダーを開く…</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>再読み込み</translation>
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
        <source>Set Game Directory…</source>
        <translation>ゲームフォルダーを設定…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Pack Overview</source>
        <translation>パック一覧</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>圧縮</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>読み込めません</translation>
    </message>
    <message>
        <source>Filter by name</source>
        <translation>名前で絞り込む</translation>
    </message>
    <message>
        <source>Thumbnail size</source>
        <translation>サムネイルの大きさ</translation>
    </message>
</context>
</TS>
