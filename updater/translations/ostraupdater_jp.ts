<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
    <context>
        <name>MCsConfirmUpdate</name>
        <message>
            <source>Update confirm</source>
            <translation>更新の確認</translation>
        </message>
        <message>
            <source>Now, Updater is installing the files and performing other necessary operations.

 This process may take a while, please wait.

If finished, please click "Next".</source>
            <translation>更新プログラムがファイルをインストールし、その他の必要な処理を行っています。

しばらく時間がかかる場合があります。そのままお待ちください。

完了したら、「次へ」をクリックしてください。</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>次へ</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>Congratulations!

Your software is up to date now. Please click "Next" to start the latest program.</source>
            <translation>おめでとうございます！

ソフトウェアは最新の状態になりました。「次へ」をクリックすると、最新のプログラムが起動します。</translation>
        </message>
        <message>
            <source>Error!</source>
            <translation>エラー！</translation>
        </message>
        <message>
            <source>Load update information file is failed!</source>
            <translation>更新情報ファイルを読み込めませんでした！</translation>
        </message>
        <message>
            <source>The new file for %1 does not match the update information; it was not installed.</source>
            <translation>%1 の新しいファイルが更新情報と一致しないため、インストールしませんでした。</translation>
        </message>
        <message>
            <source>%1 needs to be closed before installing the updates.

Please close it to continue.</source>
            <translation>更新をインストールする前に、%1 を閉じる必要があります。

閉じてから続行してください。</translation>
        </message>
        <message>
            <source>Update pre-run failed! code=%1</source>
            <translation>更新前の処理に失敗しました！コード：%1</translation>
        </message>
        <message>
            <source>Update post-run failed! Your anti-virus software may deleted or isolated the executable file. Please reinstall the program and update later.</source>
            <translation>更新後の処理に失敗しました！ウイルス対策ソフトウェアが実行ファイルを削除または隔離した可能性があります。プログラムを再インストールし、後でもう一度更新してください。</translation>
        </message>
        <message>
            <source>Update post-run failed! Executable file is crashed</source>
            <translation>更新後の処理に失敗しました！実行ファイルが異常終了しました</translation>
        </message>
        <message>
            <source>Update post-run failed! code=%1</source>
            <translation>更新後の処理に失敗しました！コード：%1</translation>
        </message>
        <message>
            <source>Can not backup file %1</source>
            <translation>ファイル %1 をバックアップできません</translation>
        </message>
        <message>
            <source>Update %1 failed!</source>
            <translation>%1 の更新に失敗しました！</translation>
        </message>
        <message>
            <source>Update failed!</source>
            <translation>更新に失敗しました！</translation>
        </message>
        <message>
            <source>The update could not be completed.

Please click "Cancel" to close this window.</source>
            <translation>更新を完了できませんでした。

「キャンセル」をクリックして、このウィンドウを閉じてください。</translation>
        </message>
            <message>
            <source>Can not restore the files from %1</source>
            <translation>%1 からファイルを復元できません</translation>
        </message>
        <message>
            <source>The new file for %1 is missing.</source>
            <translation>%1 の新しいファイルが見つかりません。</translation>
        </message>
        <message>
            <source>The update was stopped; nothing was changed.</source>
            <translation>更新は中止されました。何も変更されていません。</translation>
        </message>
    </context>
    <context>
        <name>MCsUpdateInfo</name>
        <message>
            <source>Update Notification</source>
            <translation>更新のお知らせ</translation>
        </message>
        <message>
            <source>New version: %1</source>
            <translation>新しいバージョン：%1</translation>
        </message>
        <message>
            <source>Total download size is : %1 MB</source>
            <translation>ダウンロードの合計サイズ：%1 MB</translation>
        </message>
        <message>
            <source>Warning: This update can not be ignored.</source>
            <translation>警告：この更新は無視できません。</translation>
        </message>
        <message>
            <source>STOP</source>
            <translation>停止</translation>
        </message>
        <message>
            <source>Update Now</source>
            <translation>今すぐ更新</translation>
        </message>
        <message>
            <source>Ignore</source>
            <translation>無視</translation>
        </message>
        <message>
            <source>Updater version:</source>
            <translation>更新プログラムのバージョン：</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>In order to complete the operation, a few files are needed to download:</source>
            <translation>操作を完了するには、次のファイルをダウンロードする必要があります：</translation>
        </message>
        <message>
            <source>Download Now</source>
            <translation>今すぐダウンロード</translation>
        </message>
        <message>
            <source>Current Updater Version is not high enough</source>
            <translation>現在の更新プログラムのバージョンが古すぎます</translation>
        </message>
        <message>
            <source>New version for %1 is available.
Update now?</source>
            <translation>%1 の新しいバージョンが利用可能です。
今すぐ更新しますか？</translation>
        </message>
        <message>
            <source>Updater is downloading the newest files needed to update %1.</source>
            <translation>%1 の更新に必要な最新ファイルをダウンロードしています。</translation>
        </message>
        <message>
            <source>Download Failed!</source>
            <translation>ダウンロードに失敗しました！</translation>
        </message>
        <message>
            <source>Retry</source>
            <translation>再試行</translation>
        </message>
        <message>
            <source>Completed!</source>
            <translation>完了！</translation>
        </message>
        <message>
            <source>Ostra Updater</source>
            <translation>Ostra 更新プログラム</translation>
        </message>
        <message>
            <source>Version :</source>
            <translation>バージョン：</translation>
        </message>
        <message>
            <source>Note!</source>
            <translation>お知らせ</translation>
        </message>
        <message>
            <source>No newer version is available!</source>
            <translation>新しいバージョンはありません！</translation>
        </message>
        <message>
            <source>Can not use the folder %1!</source>
            <translation>フォルダー %1 を使用できません！</translation>
        </message>
        <message>
            <source>No file needs to be downloaded.</source>
            <translation>ダウンロードが必要なファイルはありません。</translation>
        </message>
        <message>
            <source>Can not download update file %2! state code=%1</source>
            <translation>更新ファイル %2 をダウンロードできません！状態コード：%1</translation>
        </message>
        <message>
            <source>uncompressing files.</source>
            <translation>ファイルを展開しています…</translation>
        </message>
        <message>
            <source>Can not unpack update file %1!</source>
            <translation>更新ファイル %1 を展開できません！</translation>
        </message>
        <message>
            <source>Download Completed!</source>
            <translation>ダウンロードが完了しました！</translation>
        </message>
        <message>
            <source>Download is Completed! Please click OK to apply all the changes.</source>
            <translation>ダウンロードが完了しました！「OK」をクリックして、すべての変更を適用してください。</translation>
        </message>
        <message>
            <source>File %1 is corrupted</source>
            <translation>ファイル %1 が破損しています</translation>
        </message>
        <message>
            <source>The update information names a file outside the program folder: %1</source>
            <translation>更新情報に、プログラム フォルダーの外にあるファイルが指定されています：%1</translation>
        </message>
            <message>
            <source>The update file %1 has no size in the update information!</source>
            <translation>更新情報に更新ファイル %1 のサイズがありません！</translation>
        </message>
        <message>
            <source>The update file %1 is larger than announced!</source>
            <translation>更新ファイル %1 が通知されたサイズより大きいです！</translation>
        </message>
        <message>
            <source>The update was stopped; nothing was changed.</source>
            <translation>更新は中止されました。何も変更されていません。</translation>
        </message>
        <message>
            <source>This build has no update key: it installs no update.</source>
            <translation>このビルドには更新キーがないため、更新をインストールしません。</translation>
        </message>
        <message>
            <source>Update Failed!</source>
            <translation>更新に失敗しました！</translation>
        </message>
    </context>
</TS>
