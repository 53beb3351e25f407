<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
    <context>
        <name>MCsConfirmUpdate</name>
        <message>
            <source>Update confirm</source>
            <translation>确认更新</translation>
        </message>
        <message>
            <source>Now, Updater is installing the files and performing other necessary operations.

 This process may take a while, please wait.

If finished, please click "Next".</source>
            <translation>更新程序正在安装文件并执行其他必要的操作。

此过程可能需要一些时间，请稍候。

完成后，请单击“下一步”。</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>下一步</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Congratulations!

Your software is up to date now. Please click "Next" to start the latest program.</source>
            <translation>恭喜！

您的软件现已是最新版本。请单击“下一步”启动最新的程序。</translation>
        </message>
        <message>
            <source>Error!</source>
            <translation>错误！</translation>
        </message>
        <message>
            <source>Load update information file is failed!</source>
            <translation>加载更新信息文件失败！</translation>
        </message>
        <message>
            <source>The new file for %1 does not match the update information; it was not installed.</source>
            <translation>%1 的新文件与更新信息不符，未安装。</translation>
        </message>
        <message>
            <source>%1 needs to be closed before installing the updates.

Please close it to continue.</source>
            <translation>安装更新前需要关闭 %1。

请关闭它以继续。</translation>
        </message>
        <message>
            <source>Update pre-run failed! code=%1</source>
            <translation>更新前运行失败！代码=%1</translation>
        </message>
        <message>
            <source>Update post-run failed! Your anti-virus software may deleted or isolated the executable file. Please reinstall the program and update later.</source>
            <translation>更新后运行失败！您的杀毒软件可能删除或隔离了可执行文件。请重新安装程序，稍后再更新。</translation>
        </message>
        <message>
            <source>Update post-run failed! Executable file is crashed</source>
            <translation>更新后运行失败！可执行文件已崩溃</translation>
        </message>
        <message>
            <source>Update post-run failed! code=%1</source>
            <translation>更新后运行失败！代码=%1</translation>
        </message>
        <message>
            <source>Can not backup file %1</source>
            <translation>无法备份文件 %1</translation>
        </message>
        <message>
            <source>Update %1 failed!</source>
            <translation>更新 %1 失败！</translation>
        </message>
        <message>
            <source>Update failed!</source>
            <translation>更新失败！</translation>
        </message>
        <message>
            <source>The update could not be completed.

Please click "Cancel" to close this window.</source>
            <translation>更新未能完成。

请单击“取消”关闭此窗口。</translation>
        </message>
            <message>
            <source>Can not restore the files from %1</source>
            <translation>无法从 %1 恢复文件</translation>
        </message>
        <message>
            <source>The new file for %1 is missing.</source>
            <translation>%1 的新文件不存在。</translation>
        </message>
        <message>
            <source>The update was stopped; nothing was changed.</source>
            <translation>更新已停止，未做任何更改。</translation>
        </message>
    </context>
    <context>
        <name>MCsUpdateInfo</name>
        <message>
            <source>Update Notification</source>
            <translation>更新通知</translation>
        </message>
        <message>
            <source>New version: %1</source>
            <translation>新版本：%1</translation>
        </message>
        <message>
            <source>Total download size is : %1 MB</source>
            <translation>下载总大小：%1 MB</translation>
        </message>
        <message>
            <source>Warning: This update can not be ignored.</source>
            <translation>警告：此更新不能忽略。</translation>
        </message>
        <message>
            <source>STOP</source>
            <translation>停止</translation>
        </message>
        <message>
            <source>Update Now</source>
            <translation>立即更新</translation>
        </message>
        <message>
            <source>Ignore</source>
            <translation>忽略</translation>
        </message>
        <message>
            <source>Updater version:</source>
            <translation>更新程序版本：</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>In order to complete the operation, a few files are needed to download:</source>
            <translation>为完成此操作，需要下载以下文件：</translation>
        </message>
        <message>
            <source>Download Now</source>
            <translation>立即下载</translation>
        </message>
        <message>
            <source>Current Updater Version is not high enough</source>
            <translation>当前更新程序版本过低</translation>
        </message>
        <message>
            <source>New version for %1 is available.
Update now?</source>
            <translation>%1 有新版本可用。
现在更新吗？</translation>
        </message>
        <message>
            <source>Updater is downloading the newest files needed to update %1.</source>
            <translation>更新程序正在下载更新 %1 所需的最新文件。</translation>
        </message>
        <message>
            <source>Download Failed!</source>
            <translation>下载失败！</translation>
        </message>
        <message>
            <source>Retry</source>
            <translation>重试</translation>
        </message>
        <message>
            <source>Completed!</source>
            <translation>完成！</translation>
        </message>
        <message>
            <source>Ostra Updater</source>
            <translation>Ostra 更新程序</translation>
        </message>
        <message>
            <source>Version :</source>
            <translation>版本：</translation>
        </message>
        <message>
            <source>Note!</source>
            <translation>提示！</translation>
        </message>
        <message>
            <source>No newer version is available!</source>
            <translation>没有可用的新版本！</translation>
        </message>
        <message>
            <source>Can not use the folder %1!</source>
            <translation>无法使用文件夹 %1！</translation>
        </message>
        <message>
            <source>No file needs to be downloaded.</source>
            <translation>没有需要下载的文件。</translation>
        </message>
        <message>
            <source>Can not download update file %2! state code=%1</source>
            <translation>无法下载更新文件 %2！状态码=%1</translation>
        </message>
        <message>
            <source>uncompressing files.</source>
            <translation>正在解压文件。</translation>
        </message>
        <message>
            <source>Can not unpack update file %1!</source>
            <translation>无法解压更新文件 %1！</translation>
        </message>
        <message>
            <source>Download Completed!</source>
            <translation>下载完成！</translation>
        </message>
        <message>
            <source>Download is Completed! Please click OK to apply all the changes.</source>
            <translation>下载完成！请单击“确定”应用所有更改。</translation>
        </message>
        <message>
            <source>File %1 is corrupted</source>
            <translation>文件 %1 已损坏</translation>
        </message>
        <message>
            <source>The update information names a file outside the program folder: %1</source>
            <translation>更新信息指向程序文件夹之外的文件：%1</translation>
        </message>
            <message>
            <source>The update file %1 has no size in the update information!</source>
            <translation>更新信息中没有更新文件 %1 的大小！</translation>
        </message>
        <message>
            <source>The update file %1 is larger than announced!</source>
            <translation>更新文件 %1 比声明的更大！</translation>
        </message>
        <message>
            <source>The update was stopped; nothing was changed.</source>
            <translation>更新已停止，未做任何更改。</translation>
        </message>
        <message>
            <source>This build has no update key: it installs no update.</source>
            <translation>此版本没有更新密钥，不会安装任何更新。</translation>
        </message>
        <message>
            <source>Update Failed!</source>
            <translation>更新失败！</translation>
        </message>
    </context>
</TS>