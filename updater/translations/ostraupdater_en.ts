<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
    <context>
        <name>MCsConfirmUpdate</name>
        <message>
            <source>Update confirm</source>
            <translation>Update confirm</translation>
        </message>
        <message>
            <source>Now, Updater is installing the files and performing other necessary operations.

 This process may take a while, please wait.

If finished, please click "Next".</source>
            <translation>Now, Updater is installing the files and performing other necessary operations.

 This process may take a while, please wait.

If finished, please click "Next".</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Next</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Congratulations!

Your software is up to date now. Please click "Next" to start the latest program.</source>
            <translation>Congratulations!

Your software is up to date now. Please click "Next" to start the latest program.</translation>
        </message>
        <message>
            <source>Error!</source>
            <translation>Error!</translation>
        </message>
        <message>
            <source>Load update information file is failed!</source>
            <translation>Load update information file is failed!</translation>
        </message>
        <message>
            <source>The new file for %1 does not match the update information; it was not installed.</source>
            <translation>The new file for %1 does not match the update information; it was not installed.</translation>
        </message>
        <message>
            <source>%1 needs to be closed before installing the updates.

Please close it to continue.</source>
            <translation>%1 needs to be closed before installing the updates.

Please close it to continue.</translation>
        </message>
        <message>
            <source>Update pre-run failed! code=%1</source>
            <translation>Update pre-run failed! code=%1</translation>
        </message>
        <message>
            <source>Update post-run failed! Your anti-virus software may deleted or isolated the executable file. Please reinstall the program and update later.</source>
            <translation>Update post-run failed! Your anti-virus software may deleted or isolated the executable file. Please reinstall the program and update later.</translation>
        </message>
        <message>
            <source>Update post-run failed! Executable file is crashed</source>
            <translation>Update post-run failed! Executable file is crashed</translation>
        </message>
        <message>
            <source>Update post-run failed! code=%1</source>
            <translation>Update post-run failed! code=%1</translation>
        </message>
        <message>
            <source>Can not backup file %1</source>
            <translation>Can not backup file %1</translation>
        </message>
        <message>
            <source>Update %1 failed!</source>
            <translation>Update %1 failed!</translation>
        </message>
        <message>
            <source>Update failed!</source>
            <translation>Update failed!</translation>
        </message>
        <message>
            <source>The update could not be completed.

Please click "Cancel" to close this window.</source>
            <translation>The update could not be completed.

Please click "Cancel" to close this window.</translation>
        </message>
            <message>
            <source>Can not restore the files from %1</source>
            <translation>Can not restore the files from %1</translation>
        </message>
        <message>
            <source>The new file for %1 is missing.</source>
            <translation>The new file for %1 is missing.</translation>
        </message>
        <message>
            <source>The update was stopped; nothing was changed.</source>
            <translation>The update was stopped; nothing was changed.</translation>
        </message>
    </context>
    <context>
        <name>MCsUpdateInfo</name>
        <message>
            <source>Update Notification</source>
            <translation>Update Notification</translation>
        </message>
        <message>
            <source>New version: %1</source>
            <translation>New version: %1</translation>
        </message>
        <message>
            <source>Total download size is : %1 MB</source>
            <translation>Total download size is : %1 MB</translation>
        </message>
        <message>
            <source>Warning: This update can not be ignored.</source>
            <translation>Warning: This update can not be ignored.</translation>
        </message>
        <message>
            <source>STOP</source>
            <translation>STOP</translation>
        </message>
        <message>
            <source>Update Now</source>
            <translation>Update Now</translation>
        </message>
        <message>
            <source>Ignore</source>
            <translation>Ignore</translation>
        </message>
        <message>
            <source>Updater version:</source>
            <translation>Updater version:</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>In order to complete the operation, a few files are needed to download:</source>
            <translation>In order to complete the operation, a few files are needed to download:</translation>
        </message>
        <message>
            <source>Download Now</source>
            <translation>Download Now</translation>
        </message>
        <message>
            <source>Current Updater Version is not high enough</source>
            <translation>Current Updater Version is not high enough</translation>
        </message>
        <message>
            <source>New version for %1 is available.
Update now?</source>
            <translation>New version for %1 is available.
Update now?</translation>
        </message>
        <message>
            <source>Updater is downloading the newest files needed to update %1.</source>
            <translation>Updater is downloading the newest files needed to update %1.</translation>
        </message>
        <message>
            <source>Download Failed!</source>
            <translation>Download Failed!</translation>
        </message>
        <message>
            <source>Retry</source>
            <translation>Retry</translation>
        </message>
        <message>
            <source>Completed!</source>
            <translation>Completed!</translation>
        </message>
        <message>
            <source>Ostra Updater</source>
            <translation>Ostra Updater</translation>
        </message>
        <message>
            <source>Version :</source>
            <translation>Version :</translation>
        </message>
        <message>
            <source>Note!</source>
            <translation>Note!</translation>
        </message>
        <message>
            <source>No newer version is available!</source>
            <translation>No newer version is available!</translation>
        </message>
        <message>
            <source>Can not use the folder %1!</source>
            <translation>Can not use the folder %1!</translation>
        </message>
        <message>
            <source>No file needs to be downloaded.</source>
            <translation>No file needs to be downloaded.</translation>
        </message>
        <message>
            <source>Can not download update file %2! state code=%1</source>
            <translation>Can not download update file %2! state code=%1</translation>
        </message>
        <message>
            <source>uncompressing files.</source>
            <translation>uncompressing files.</translation>
        </message>
        <message>
            <source>Can not unpack update file %1!</source>
            <translation>Can not unpack update file %1!</translation>
        </message>
        <message>
            <source>Download Completed!</source>
            <translation>Download Completed!</translation>
        </message>
        <message>
            <source>Download is Completed! Please click OK to apply all the changes.</source>
            <translation>Download is Completed! Please click OK to apply all the changes.</translation>
        </message>
        <message>
            <source>File %1 is corrupted</source>
            <translation>File %1 is corrupted</translation>
        </message>
        <message>
            <source>The update information names a file outside the program folder: %1</source>
            <translation>The update information names a file outside the program folder: %1</translation>
        </message>
            <message>
            <source>The update file %1 has no size in the update information!</source>
            <translation>The update file %1 has no size in the update information!</translation>
        </message>
        <message>
            <source>The update file %1 is larger than announced!</source>
            <translation>The update file %1 is larger than announced!</translation>
        </message>
        <message>
            <source>The update was stopped; nothing was changed.</source>
            <translation>The update was stopped; nothing was changed.</translation>
        </message>
        <message>
            <source>This build has no update key: it installs no update.</source>
            <translation>This build has no update key: it installs no update.</translation>
        </message>
        <message>
            <source>Update Failed!</source>
            <translation>Update Failed!</translation>
        </message>
    </context>
</TS>