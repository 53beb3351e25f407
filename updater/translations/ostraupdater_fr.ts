<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
    <context>
        <name>MCsConfirmUpdate</name>
        <message>
            <source>Update confirm</source>
            <translation>Confirmation de la mise à jour</translation>
        </message>
        <message>
            <source>Now, Updater is installing the files and performing other necessary operations.

 This process may take a while, please wait.

If finished, please click "Next".</source>
            <translation>Le programme de mise à jour installe maintenant les fichiers et effectue les autres opérations nécessaires.

Cette opération peut prendre un certain temps, veuillez patienter.

Une fois l'opération terminée, cliquez sur « Suivant ».</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Suivant</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Congratulations!

Your software is up to date now. Please click "Next" to start the latest program.</source>
            <translation>Félicitations !

Votre logiciel est maintenant à jour. Cliquez sur « Suivant » pour lancer la nouvelle version du programme.</translation>
        </message>
        <message>
            <source>Error!</source>
            <translation>Erreur !</translation>
        </message>
        <message>
            <source>Load update information file is failed!</source>
            <translation>Impossible de charger le fichier d'informations de mise à jour !</translation>
        </message>
        <message>
            <source>The new file for %1 does not match the update information; it was not installed.</source>
            <translation>Le nouveau fichier de %1 ne correspond pas aux informations de mise à jour ; il n'a pas été installé.</translation>
        </message>
        <message>
            <source>%1 needs to be closed before installing the updates.

Please close it to continue.</source>
            <translation>%1 doit être fermé avant l'installation des mises à jour.

Veuillez le fermer pour continuer.</translation>
        </message>
        <message>
            <source>Update pre-run failed! code=%1</source>
            <translation>Le programme à exécuter avant la mise à jour a échoué ! Code : %1 </translation>
        </message>
        <message>
            <source>Update post-run failed! Your anti-virus software may deleted or isolated the executable file. Please reinstall the program and update later.</source>
            <translation>Le programme à exécuter après la mise à jour a échoué ! Votre antivirus a peut-être supprimé ou mis en quarantaine le fichier exécutable. Veuillez réinstaller le programme et refaire la mise à jour plus tard.</translation>
        </message>
        <message>
            <source>Update post-run failed! Executable file is crashed</source>
            <translation>Le programme à exécuter après la mise à jour a échoué ! Le fichier exécutable s'est arrêté brutalement </translation>
        </message>
        <message>
            <source>Update post-run failed! code=%1</source>
            <translation>Le programme à exécuter après la mise à jour a échoué ! Code : %1 </translation>
        </message>
        <message>
            <source>Can not backup file %1</source>
            <translation>Impossible de sauvegarder le fichier %1</translation>
        </message>
        <message>
            <source>Update %1 failed!</source>
            <translation>La mise à jour de %1 a échoué !</translation>
        </message>
        <message>
            <source>Update failed!</source>
            <translation>La mise à jour a échoué !</translation>
        </message>
        <message>
            <source>The update could not be completed.

Please click "Cancel" to close this window.</source>
            <translation>La mise à jour n'a pas pu être menée à son terme.

Cliquez sur « Annuler » pour fermer cette fenêtre.</translation>
        </message>
            <message>
            <source>Can not restore the files from %1</source>
            <translation>Impossible de restaurer les fichiers depuis %1</translation>
        </message>
        <message>
            <source>The new file for %1 is missing.</source>
            <translation>Le nouveau fichier pour %1 est introuvable.</translation>
        </message>
        <message>
            <source>The update was stopped; nothing was changed.</source>
            <translation>La mise à jour a été arrêtée ; rien n’a été modifié.</translation>
        </message>
    </context>
    <context>
        <name>MCsUpdateInfo</name>
        <message>
            <source>Update Notification</source>
            <translation>Notification de mise à jour</translation>
        </message>
        <message>
            <source>New version: %1</source>
            <translation>Nouvelle version : %1</translation>
        </message>
        <message>
            <source>Total download size is : %1 MB</source>
            <translation>Taille totale du téléchargement : %1 Mo</translation>
        </message>
        <message>
            <source>Warning: This update can not be ignored.</source>
            <translation>Attention : cette mise à jour ne peut pas être ignorée.</translation>
        </message>
        <message>
            <source>STOP</source>
            <translation>ARRÊTER</translation>
        </message>
        <message>
            <source>Update Now</source>
            <translation>Mettre à jour</translation>
        </message>
        <message>
            <source>Ignore</source>
            <translation>Ignorer</translation>
        </message>
        <message>
            <source>Updater version:</source>
            <translation>Version du programme de mise à jour : </translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>In order to complete the operation, a few files are needed to download:</source>
            <translation>Pour terminer l'opération, les fichiers suivants doivent être téléchargés :</translation>
        </message>
        <message>
            <source>Download Now</source>
            <translation>Télécharger</translation>
        </message>
        <message>
            <source>Current Updater Version is not high enough</source>
            <translation>La version du programme de mise à jour est trop ancienne </translation>
        </message>
        <message>
            <source>New version for %1 is available.
Update now?</source>
            <translation>Une nouvelle version de %1 est disponible.
Mettre à jour maintenant ?</translation>
        </message>
        <message>
            <source>Updater is downloading the newest files needed to update %1.</source>
            <translation>Le programme de mise à jour télécharge les derniers fichiers nécessaires à la mise à jour de %1.</translation>
        </message>
        <message>
            <source>Download Failed!</source>
            <translation>Échec du téléchargement !</translation>
        </message>
        <message>
            <source>Retry</source>
            <translation>Réessayer</translation>
        </message>
        <message>
            <source>Completed!</source>
            <translation>Terminé !</translation>
        </message>
        <message>
            <source>Ostra Updater</source>
            <translation>Programme de mise à jour Ostra</translation>
        </message>
        <message>
            <source>Version :</source>
            <translation>Version : </translation>
        </message>
        <message>
            <source>Note!</source>
            <translation>Remarque</translation>
        </message>
        <message>
            <source>No newer version is available!</source>
            <translation>Aucune nouvelle version n'est disponible !</translation>
        </message>
        <message>
            <source>Can not use the folder %1!</source>
            <translation>Impossible d'utiliser le dossier %1 !</translation>
        </message>
        <message>
            <source>No file needs to be downloaded.</source>
            <translation>Aucun fichier à télécharger.</translation>
        </message>
        <message>
            <source>Can not download update file %2! state code=%1</source>
            <translation>Impossible de télécharger le fichier de mise à jour %2 ! Code d'état : %1</translation>
        </message>
        <message>
            <source>uncompressing files.</source>
            <translation>Décompression des fichiers…</translation>
        </message>
        <message>
            <source>Can not unpack update file %1!</source>
            <translation>Impossible de décompresser le fichier de mise à jour %1 !</translation>
        </message>
        <message>
            <source>Download Completed!</source>
            <translation>Téléchargement terminé !</translation>
        </message>
        <message>
            <source>Download is Completed! Please click OK to apply all the changes.</source>
            <translation>Le téléchargement est terminé ! Cliquez sur OK pour appliquer toutes les modifications.</translation>
        </message>
        <message>
            <source>File %1 is corrupted</source>
            <translation>Le fichier %1 est endommagé </translation>
        </message>
        <message>
            <source>The update information names a file outside the program folder: %1</source>
            <translation>Les informations de mise à jour désignent un fichier situé hors du dossier du programme : %1</translation>
        </message>
            <message>
            <source>The update file %1 has no size in the update information!</source>
            <translation>Les informations de mise à jour n’indiquent pas la taille du fichier %1 !</translation>
        </message>
        <message>
            <source>The update file %1 is larger than announced!</source>
            <translation>Le fichier de mise à jour %1 est plus grand qu’annoncé !</translation>
        </message>
        <message>
            <source>The update was stopped; nothing was changed.</source>
            <translation>La mise à jour a été arrêtée ; rien n’a été modifié.</translation>
        </message>
        <message>
            <source>This build has no update key: it installs no update.</source>
            <translation>Cette version n’a pas de clé de mise à jour : elle n’installe aucune mise à jour.</translation>
        </message>
        <message>
            <source>Update Failed!</source>
            <translation>Échec de la mise à jour !</translation>
        </message>
    </context>
</TS>
