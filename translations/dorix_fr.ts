<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AppLogo</name>
    <message>
        <source>Supermarket POS Made Simple</source>
        <translation>La caisse de supermarché en toute simplicité</translation>
    </message>
</context>
<context>
    <name>ApprovalDialog</name>
    <message>
        <source>Approver&apos;s staff name</source>
        <translation>Nom d&apos;employé du responsable</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Approve</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Manager Approval</source>
        <translation>Accord du responsable</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Motif : %1</translation>
    </message>
</context>
<context>
    <name>ApprovalTexts</name>
    <message>
        <source>Line discount</source>
        <translation>Remise sur ligne</translation>
    </message>
    <message>
        <source>Price override</source>
        <translation>Prix modifié</translation>
    </message>
    <message>
        <source>Line removed</source>
        <translation>Ligne supprimée</translation>
    </message>
    <message>
        <source>Quantity lowered</source>
        <translation>Quantité diminuée</translation>
    </message>
    <message>
        <source>Cart cleared</source>
        <translation>Panier vidé</translation>
    </message>
    <message>
        <source>Drawer opened without a sale</source>
        <translation>Tiroir-caisse ouvert sans vente</translation>
    </message>
    <message>
        <source>Paid out</source>
        <translation>Sortie de caisse</translation>
    </message>
    <message>
        <source>Receipt reprinted</source>
        <translation>Ticket réimprimé</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Sale queued past the unsent-sales limit</source>
        <translation>Vente en attente au-delà de la limite des ventes non envoyées</translation>
    </message>
</context>
<context>
    <name>AuditScreen</name>
    <message>
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
    <message>
        <source>Audit</source>
        <translation>Audit</translation>
    </message>
    <message>
        <source>Corrections and approvals of this shift, oldest first.</source>
        <translation>Corrections et accords de cette session de caisse, du plus ancien au plus récent.</translation>
    </message>
    <message>
        <source>The audit trail cannot be read: %1</source>
        <translation>Le journal d&apos;audit est illisible : %1</translation>
    </message>
    <message>
        <source>Nothing corrected in this shift yet.</source>
        <translation>Aucune correction dans cette session de caisse pour l&apos;instant.</translation>
    </message>
    <message>
        <source>Approver: %1</source>
        <translation>Approbateur : %1</translation>
    </message>
    <message>
        <source>Approver: none needed</source>
        <translation>Approbateur : aucun requis</translation>
    </message>
    <message>
        <source>Cashier: %1</source>
        <translation>Caissier : %1</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Motif : %1</translation>
    </message>
</context>
<context>
    <name>CashMovements</name>
    <message>
        <source>Float top-up</source>
        <translation>Complément du fonds de caisse</translation>
    </message>
    <message>
        <source>Change from the bank</source>
        <translation>Monnaie de la banque</translation>
    </message>
    <message>
        <source>Supplier payment</source>
        <translation>Paiement fournisseur</translation>
    </message>
    <message>
        <source>Petty cash</source>
        <translation>Menues dépenses</translation>
    </message>
    <message>
        <source>Staff expense</source>
        <translation>Frais du personnel</translation>
    </message>
    <message>
        <source>Excess cash</source>
        <translation>Excédent d’espèces</translation>
    </message>
    <message>
        <source>Paid In</source>
        <translation>Entrée d’espèces</translation>
    </message>
    <message>
        <source>Paid Out</source>
        <translation>Sortie d’espèces</translation>
    </message>
    <message>
        <source>Safe Drop</source>
        <translation>Dépôt au coffre</translation>
    </message>
    <message>
        <source>paid in %1 (%2)</source>
        <translation>entrées d’espèces %1 (%2)</translation>
    </message>
    <message>
        <source>paid out %1 (%2)</source>
        <translation>sorties d’espèces %1 (%2)</translation>
    </message>
    <message>
        <source>safe drops %1 (%2)</source>
        <translation>dépôts au coffre %1 (%2)</translation>
    </message>
    <message>
        <source>No active shift</source>
        <translation>Aucune session de caisse ouverte</translation>
    </message>
    <message>
        <source>Enter an amount above zero</source>
        <translation>Saisissez un montant supérieur à zéro</translation>
    </message>
    <message>
        <source>Pick or type a reason</source>
        <translation>Choisissez ou saisissez un motif</translation>
    </message>
    <message>
        <source>%1 not recorded: %2</source>
        <translation>Échec de l’enregistrement : %1 : %2</translation>
    </message>
    <message>
        <source>%1 recorded, but the slip was not printed: %2</source>
        <translation>Enregistré : %1, mais le bon n’a pas été imprimé : %2</translation>
    </message>
    <message>
        <source>%1 recorded</source>
        <translation>Enregistré : %1</translation>
    </message>
</context>
<context>
    <name>CashSlip</name>
    <message>
        <source>PAID IN</source>
        <translation>ENTRÉE D’ESPÈCES</translation>
    </message>
    <message>
        <source>PAID OUT</source>
        <translation>SORTIE D’ESPÈCES</translation>
    </message>
    <message>
        <source>SAFE DROP</source>
        <translation>DÉPÔT AU COFFRE</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Motif : %1</translation>
    </message>
    <message>
        <source>AMOUNT</source>
        <translation>MONTANT</translation>
    </message>
    <message>
        <source>Signature: ________________</source>
        <translation>Signature : ________________</translation>
    </message>
</context>
<context>
    <name>CloseShiftScreen</name>
    <message>
        <source>Close Shift &amp; Reconcile</source>
        <translation>Clôturer et rapprocher</translation>
    </message>
    <message>
        <source>Closing...</source>
        <translation>Clôture...</translation>
    </message>
    <message>
        <source>Close Shift</source>
        <translation>Clôture de caisse</translation>
    </message>
    <message>
        <source>Till</source>
        <translation>Caisse</translation>
    </message>
    <message>
        <source>Opening Float</source>
        <translation>Fond de caisse</translation>
    </message>
    <message>
        <source>Counted Cash in Drawer</source>
        <translation>Espèces comptées dans le tiroir</translation>
    </message>
    <message>
        <source>Notes (optional)</source>
        <translation>Notes (facultatif)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Drawer balanced</source>
        <translation>Caisse juste</translation>
    </message>
    <message>
        <source>Over: %1</source>
        <translation>Excédent : %1</translation>
    </message>
    <message>
        <source>Short: %1</source>
        <translation>Manque : %1</translation>
    </message>
    <message>
        <source>Shift Closed</source>
        <translation>Caisse clôturée</translation>
    </message>
    <message>
        <source>Expected Cash</source>
        <translation>Espèces attendues</translation>
    </message>
    <message>
        <source>Counted</source>
        <translation>Compté</translation>
    </message>
    <message>
        <source>Discrepancy</source>
        <translation>Écart</translation>
    </message>
    <message>
        <source>Total Sales</source>
        <translation>Total des ventes</translation>
    </message>
    <message>
        <source>Transactions</source>
        <translation>Transactions</translation>
    </message>
    <message>
        <source>Shift Closed (Offline)</source>
        <translation>Caisse clôturée (hors ligne)</translation>
    </message>
    <message>
        <source>Counted Cash</source>
        <translation>Espèces comptées</translation>
    </message>
    <message>
        <source>This shift was opened offline. Please sync your offline sales after reconnecting to ensure all transactions are recorded on the server.</source>
        <translation>Cette caisse a été ouverte hors ligne. Synchronisez les ventes hors ligne dès le retour du réseau pour que toutes les transactions soient enregistrées sur le serveur.</translation>
    </message>
</context>
<context>
    <name>CustomerDisplayWidget</name>
    <message>
        <source>Voucher %1</source>
        <translation>Bon %1</translation>
    </message>
    <message>
        <source>You saved %1!</source>
        <translation>Vous économisez %1 !</translation>
    </message>
    <message>
        <source>Served by %1</source>
        <translation>Servi par %1</translation>
    </message>
    <message>
        <source>Thank you for shopping with us</source>
        <translation>Merci de votre visite</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Sous-total</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>Scan items to begin</source>
        <translation>Scannez vos articles pour commencer</translation>
    </message>
    <message>
        <source>Thank You!</source>
        <translation>Merci !</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total : %1</translation>
    </message>
    <message>
        <source>Change: %1</source>
        <translation>Rendu : %1</translation>
    </message>
    <message>
        <source>Please come again</source>
        <translation>À bientôt</translation>
    </message>
</context>
<context>
    <name>DeviceRow</name>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Test %1</source>
        <translation>Tester : %1</translation>
    </message>
    <message>
        <source>Not configured</source>
        <translation>Non configuré</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connexion en cours</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Not responding</source>
        <translation>Ne répond pas</translation>
    </message>
    <message>
        <source>None in the config file</source>
        <translation>Absent du fichier de configuration</translation>
    </message>
</context>
<context>
    <name>DeviceService</name>
    <message>
        <source>Pole display test</source>
        <translation>Test de l&apos;afficheur</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Exception: %1</source>
        <translation>Erreur : %1</translation>
    </message>
    <message>
        <source>Invalid response from server. Please contact support.</source>
        <translation>Réponse du serveur invalide. Contactez l’assistance.</translation>
    </message>
    <message>
        <source>Request failed</source>
        <translation>La requête a échoué</translation>
    </message>
    <message>
        <source>Server returned HTML (%1). Check that baseUrl is correct and the API endpoint exists.</source>
        <translation>Le serveur a répondu en HTML (%1). Vérifiez que baseUrl est correct et que le point d’accès de l’API existe.</translation>
    </message>
    <message>
        <source>Network error: The server&apos;s answer is not a JSON object</source>
        <translation>Erreur réseau : la réponse du serveur n’est pas un objet JSON</translation>
    </message>
    <message>
        <source>No internet connection. Please check your network and try again.</source>
        <translation>Pas de connexion Internet. Vérifiez le réseau et réessayez.</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>Erreur réseau : %1</translation>
    </message>
    <message>
        <source>The connection timed out</source>
        <translation>La connexion a expiré</translation>
    </message>
    <message>
        <source>The request timed out</source>
        <translation>La requête a expiré</translation>
    </message>
    <message>
        <source>Checkout failed</source>
        <translation>L’encaissement a échoué</translation>
    </message>
    <message>
        <source>Failed to load sales</source>
        <translation>Impossible de charger les ventes</translation>
    </message>
    <message>
        <source>Failed to load details</source>
        <translation>Impossible de charger le détail</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <source>Failed to load tills</source>
        <translation>Impossible de charger les caisses</translation>
    </message>
    <message>
        <source>Failed to open shift</source>
        <translation>Impossible d’ouvrir la caisse</translation>
    </message>
    <message>
        <source>Failed to close shift</source>
        <translation>Impossible de clôturer la caisse</translation>
    </message>
    <message>
        <source>Invalid voucher code</source>
        <translation>Code de bon invalide</translation>
    </message>
    <message>
        <source>The voucher list is not a list</source>
        <translation>La liste des bons n’est pas une liste</translation>
    </message>
    <message>
        <source>A listed voucher is not a map</source>
        <translation>Un bon de la liste n’est pas un objet</translation>
    </message>
    <message>
        <source>The password library could not be initialised</source>
        <translation>La bibliothèque des mots de passe n’a pas pu être initialisée</translation>
    </message>
    <message>
        <source>The password could not be protected for offline login</source>
        <translation>Le mot de passe n’a pas pu être protégé pour la connexion hors ligne</translation>
    </message>
    <message>
        <source>The stored %1 record cannot be read</source>
        <translation>L’enregistrement %1 mémorisé est illisible</translation>
    </message>
    <message>
        <source>The stored last activity is not a time</source>
        <translation>La dernière activité mémorisée n’est pas une heure</translation>
    </message>
    <message>
        <source>No cached credentials. Please connect to the internet to log in.</source>
        <translation>Aucun identifiant en mémoire. Connectez-vous à Internet pour vous connecter.</translation>
    </message>
    <message>
        <source>Unable to verify cached login. Please connect to the internet.</source>
        <translation>Impossible de vérifier la connexion mémorisée. Connectez-vous à Internet.</translation>
    </message>
    <message>
        <source>Your cached login has expired (older than 3 days). Please connect to the internet to log in.</source>
        <translation>Votre connexion mémorisée a expiré (plus de 3 jours). Connectez-vous à Internet pour vous connecter.</translation>
    </message>
    <message>
        <source>Credentials do not match cached login. Please check your details and try again.</source>
        <translation>Les identifiants ne correspondent pas à la connexion mémorisée. Vérifiez vos informations et réessayez.</translation>
    </message>
    <message>
        <source>Unable to verify login offline. Please connect to the internet.</source>
        <translation>Impossible de vérifier la connexion hors ligne. Connectez-vous à Internet.</translation>
    </message>
    <message>
        <source>You are outside your scheduled shift time (%1 - %2). Current time: %3</source>
        <translation>Vous êtes en dehors de votre service (%1 - %2). Heure actuelle : %3</translation>
    </message>
    <message>
        <source>The cached login holds a value of the wrong type</source>
        <translation>La connexion mémorisée contient une valeur du mauvais type</translation>
    </message>
    <message>
        <source>API returned success=false</source>
        <translation>L’API a répondu success=false</translation>
    </message>
    <message>
        <source>No internet connection and voucher not found in offline cache.</source>
        <translation>Pas de connexion Internet et bon introuvable dans le cache hors ligne.</translation>
    </message>
    <message>
        <source>The document could not be saved as &quot;%1&quot;: %2</source>
        <translation>Le document n’a pas pu être enregistré sous « %1 » : %2</translation>
    </message>
    <message>
        <source>The scale weighs in &quot;%1&quot;: set it to kg</source>
        <translation>La balance pèse en « %1 » : réglez-la en kg</translation>
    </message>
    <message>
        <source>The scale cannot find its zero</source>
        <translation>La balance ne trouve pas son zéro</translation>
    </message>
    <message>
        <source>Could not create the preferences folder %1</source>
        <translation>Impossible de créer le dossier des préférences %1</translation>
    </message>
    <message>
        <source>Could not save preferences: %1</source>
        <translation>Impossible d’enregistrer les préférences : %1</translation>
    </message>
    <message>
        <source>The print system library (libcups) has no %1: %2</source>
        <translation>La bibliothèque d’impression (libcups) n’a pas de %1 : %2</translation>
    </message>
    <message>
        <source>The print system library (libcups) cannot be loaded: %1</source>
        <translation>La bibliothèque d’impression (libcups) ne peut pas être chargée : %1</translation>
    </message>
    <message>
        <source>The print system (CUPS at %1) cannot be reached: %2</source>
        <translation>Le système d’impression (CUPS sur %1) est injoignable : %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is not accepting jobs: %2</source>
        <translation>L’imprimante « %1 » n’accepte pas de travaux : %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; refused the job while %2: %3</source>
        <translation>L’imprimante « %1 » a refusé le travail en %2 : %3</translation>
    </message>
    <message>
        <source>There is no printer &quot;%1&quot; in the print system (CUPS at %2)</source>
        <translation>Aucune imprimante « %1 » dans le système d’impression (CUPS sur %2)</translation>
    </message>
    <message>
        <source>reading its settings</source>
        <translation>lisant ses réglages</translation>
    </message>
    <message>
        <source>creating the job</source>
        <translation>créant le travail</translation>
    </message>
    <message>
        <source>starting the document</source>
        <translation>commençant le document</translation>
    </message>
    <message>
        <source>receiving the document</source>
        <translation>recevant le document</translation>
    </message>
    <message>
        <source>The PDF page could not be sized</source>
        <translation>La page PDF n’a pas pu être dimensionnée</translation>
    </message>
    <message>
        <source>The PDF document could not be started</source>
        <translation>Le document PDF n’a pas pu être commencé</translation>
    </message>
    <message>
        <source>The PDF document could not be written</source>
        <translation>Le document PDF n’a pas pu être écrit</translation>
    </message>
    <message>
        <source>Fonts can only be loaded while a GUI application runs</source>
        <translation>Les polices ne se chargent que dans une application graphique</translation>
    </message>
    <message>
        <source>The font data is not a usable TrueType font</source>
        <translation>Les données de police ne sont pas une police TrueType utilisable</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>The file was left as it is: restore it from a backup or move it away, then start again.</source>
        <translation>Le fichier a été laissé tel quel : restaurez-le depuis une sauvegarde ou déplacez-le, puis redémarrez.</translation>
    </message>
    <message>
        <source>Cannot use the database file %1: %2 (%3). %4</source>
        <translation>Impossible d’utiliser la base de données %1 : %2 (%3). %4</translation>
    </message>
    <message>
        <source>Cannot use the database file %1: it was written by a newer version of Ovanta Dorix (database version %2; this version knows versions up to %3). The file was left as it is: install that newer version of Ovanta Dorix again.</source>
        <translation>Impossible d’utiliser la base de données %1 : elle a été écrite par une version plus récente d’Ovanta Dorix (version de base %2 ; cette version connaît les versions jusqu’à %3). Le fichier a été laissé tel quel : réinstallez cette version plus récente d’Ovanta Dorix.</translation>
    </message>
    <message>
        <source>The sale was not saved: there is no room to write the database file %1; the disk is full or the file has reached its size limit (%2). Free space on that disk, then try again.</source>
        <translation>La vente n’a pas été enregistrée : pas de place pour écrire la base de données %1 ; le disque est plein ou le fichier a atteint sa taille maximale (%2). Libérez de l’espace sur ce disque, puis réessayez.</translation>
    </message>
    <message>
        <source>The sale was not saved: the database file %1 could not be written (%2). Check the disk, then try again.</source>
        <translation>La vente n’a pas été enregistrée : la base de données %1 n’a pas pu être écrite (%2). Vérifiez le disque, puis réessayez.</translation>
    </message>
    <message>
        <source>it is not a database file; another program may have written over it</source>
        <translation>ce n’est pas une base de données ; un autre programme l’a peut-être écrasée</translation>
    </message>
    <message>
        <source>it is damaged: part of it is missing or was overwritten</source>
        <translation>elle est endommagée : une partie manque ou a été écrasée</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>Free space on that disk, then start again.</source>
        <translation>Libérez de l’espace sur ce disque, puis redémarrez.</translation>
    </message>
    <message>
        <source>it cannot be opened for reading and writing</source>
        <translation>elle ne peut pas être ouverte en lecture et en écriture</translation>
    </message>
    <message>
        <source>Check that this user may read and write the file and its folder, then start again.</source>
        <translation>Vérifiez que cet utilisateur peut lire et écrire le fichier et son dossier, puis redémarrez.</translation>
    </message>
    <message>
        <source>another program is using it</source>
        <translation>un autre programme l’utilise</translation>
    </message>
    <message>
        <source>Close that program, then start again.</source>
        <translation>Fermez ce programme, puis redémarrez.</translation>
    </message>
    <message>
        <source>the disk could not be read or written</source>
        <translation>le disque n’a pas pu être lu ou écrit</translation>
    </message>
    <message>
        <source>Check the disk, then start again.</source>
        <translation>Vérifiez le disque, puis redémarrez.</translation>
    </message>
    <message>
        <source>it could not be made ready for use</source>
        <translation>elle n’a pas pu être préparée</translation>
    </message>
    <message>
        <source>The file was left as it is.</source>
        <translation>Le fichier a été laissé tel quel.</translation>
    </message>
    <message>
        <source>Database error: %1</source>
        <translation>Erreur de base de données : %1</translation>
    </message>
    <message>
        <source>No business or staff loaded</source>
        <translation>Aucun commerce ni employé chargé</translation>
    </message>
    <message>
        <source>No business loaded</source>
        <translation>Aucun commerce chargé</translation>
    </message>
    <message>
        <source>no business is signed in on this terminal</source>
        <translation>aucun commerce n’est connecté sur cette caisse</translation>
    </message>
    <message>
        <source>The receipt font &quot;%1&quot; could not be read: %2</source>
        <translation>La police du ticket « %1 » n’a pas pu être lue : %2</translation>
    </message>
    <message>
        <source>The Documents folder is not available: %1</source>
        <translation>Le dossier Documents n’est pas disponible : %1</translation>
    </message>
    <message>
        <source>this user may read the file but not write it</source>
        <translation>cet utilisateur peut lire le fichier mais pas y écrire</translation>
    </message>
    <message>
        <source>The print system is not answering (CUPS at %1)</source>
        <translation>Le système d’impression ne répond pas (CUPS sur %1)</translation>
    </message>
    <message>
        <source>Receipt %1 not printed: %2</source>
        <translation>Ticket %1 non imprimé : %2</translation>
    </message>
    <message>
        <source>This back office does not accept returns</source>
        <translation>Ce back-office n’accepte pas les retours</translation>
    </message>
    <message>
        <source>Sale %1 not found</source>
        <translation>Vente %1 introuvable</translation>
    </message>
    <message>
        <source>Only %1 of %2 can still be returned</source>
        <translation>Seulement %1 de %2 peuvent encore être retournés</translation>
    </message>
    <message>
        <source>Enter the receipt number</source>
        <translation>Saisissez le numéro du ticket</translation>
    </message>
    <message>
        <source>Choose what comes back</source>
        <translation>Choisissez ce qui est retourné</translation>
    </message>
    <message>
        <source>Give a reason for the return</source>
        <translation>Indiquez le motif du retour</translation>
    </message>
    <message>
        <source>The return was not approved</source>
        <translation>Le retour n’a pas été approuvé</translation>
    </message>
    <message>
        <source>Choose cash, card or transfer to pay back</source>
        <translation>Choisissez espèces, carte ou virement pour rembourser</translation>
    </message>
    <message>
        <source>Enter the amount as a number</source>
        <translation>Saisissez le montant en chiffres</translation>
    </message>
    <message>
        <source>A discount cannot be below zero</source>
        <translation>Une remise ne peut pas être négative</translation>
    </message>
    <message>
        <source>A discount cannot take the line below zero</source>
        <translation>Une remise ne peut pas rendre la ligne négative</translation>
    </message>
    <message>
        <source>A price override must be above zero</source>
        <translation>Le nouveau prix doit être supérieur à zéro</translation>
    </message>
    <message>
        <source>The cart changed while the approval was asked. Please try again.</source>
        <translation>Le panier a changé pendant la demande d&apos;accord. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Done, but not written to the audit trail: %1</source>
        <translation>Fait, mais non inscrit au journal d&apos;audit : %1</translation>
    </message>
    <message>
        <source>No staff member is logged in on this till</source>
        <translation>Aucun employé n&apos;est connecté sur cette caisse</translation>
    </message>
    <message>
        <source>Enter the approver&apos;s staff name and password</source>
        <translation>Saisissez le nom et le mot de passe du responsable</translation>
    </message>
    <message>
        <source>The approval must come from someone other than the cashier</source>
        <translation>L&apos;accord doit venir d&apos;une autre personne que le caissier</translation>
    </message>
    <message>
        <source>The approver is not staff of this business</source>
        <translation>Le responsable ne fait pas partie du personnel de ce commerce</translation>
    </message>
    <message>
        <source>The back office&apos;s answer about the approver cannot be read</source>
        <translation>La réponse du back-office sur le responsable est illisible</translation>
    </message>
    <message>
        <source>This staff account has been deactivated and cannot approve</source>
        <translation>Ce compte est désactivé et ne peut pas donner d&apos;accord</translation>
    </message>
    <message>
        <source>%1 may not approve this</source>
        <translation>%1 ne peut pas donner cet accord</translation>
    </message>
    <message>
        <source>Staff with the role %1 may not do this</source>
        <translation>Le rôle %1 ne permet pas cette action</translation>
    </message>
    <message>
        <source>Too many wrong passwords. Try again in %1 s.</source>
        <translation>Trop de mots de passe erronés. Réessayez dans %1 s.</translation>
    </message>
    <message>
        <source>%1 has not approved or logged in online on this till in the last 3 days. The approval needs the back office.</source>
        <translation>%1 n&apos;a ni donné d&apos;accord ni ouvert de session en ligne sur cette caisse depuis 3 jours. L&apos;accord nécessite le back-office.</translation>
    </message>
    <message>
        <source>The approval record of %1 on this till is older than 3 days. The approval needs the back office.</source>
        <translation>L&apos;accord enregistré de %1 sur cette caisse date de plus de 3 jours. L&apos;accord nécessite le back-office.</translation>
    </message>
    <message>
        <source>Wrong staff name or password for an approval</source>
        <translation>Nom ou mot de passe erroné pour l&apos;accord</translation>
    </message>
    <message>
        <source>The approval records of this till cannot be read. The approval needs the back office.</source>
        <translation>Les accords enregistrés sur cette caisse sont illisibles. L&apos;accord nécessite le back-office.</translation>
    </message>
    <message>
        <source>The journal entry was not written to %1: %2</source>
        <translation>L&apos;entrée du journal n&apos;a pas été écrite dans %1 : %2</translation>
    </message>
</context>
<context>
    <name>HeldSales</name>
    <message>
        <source>Please wait: the held sales are being updated</source>
        <translation>Patientez : les tickets en attente sont en cours de mise à jour</translation>
    </message>
    <message>
        <source>A sale cannot be held while its payment runs</source>
        <translation>Impossible de suspendre une vente pendant son paiement</translation>
    </message>
    <message>
        <source>This sale is already recorded. Start a new sale.</source>
        <translation>Cette vente est déjà enregistrée. Commencez une nouvelle vente.</translation>
    </message>
    <message>
        <source>The cart is empty: there is nothing to hold</source>
        <translation>Le panier est vide : rien à suspendre</translation>
    </message>
    <message>
        <source>No till is selected: the sale cannot be held</source>
        <translation>Aucune caisse choisie : la vente ne peut pas être suspendue</translation>
    </message>
    <message>
        <source>The sale was not held: %1</source>
        <translation>La vente n’a pas été suspendue : %1</translation>
    </message>
    <message>
        <source>Sale held</source>
        <translation>Vente suspendue</translation>
    </message>
    <message>
        <source>Hold or clear the current sale first</source>
        <translation>Suspendez ou videz d’abord la vente en cours</translation>
    </message>
    <message>
        <source>The held sale could not be resumed: %1</source>
        <translation>Le ticket en attente n’a pas pu être repris : %1</translation>
    </message>
    <message>
        <source>That sale is no longer held on this till</source>
        <translation>Cette vente n’est plus en attente sur cette caisse</translation>
    </message>
    <message>
        <source>The sale changed while it was being held: it stays here, hold it again</source>
        <translation>La vente a changé pendant sa mise en attente : elle reste ici, suspendez-la de nouveau</translation>
    </message>
    <message>
        <source>The held sale could not be held again: %1</source>
        <translation>Le ticket en attente n’a pas pu être remis en attente : %1</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Not written to the journal: %1</source>
        <translation>Non écrit dans le journal : %1</translation>
    </message>
</context>
<context>
    <name>LanguageRow</name>
    <message>
        <source>System language</source>
        <translation>Langue du système</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Set by the config file or the command line.</source>
        <translation>Fixée par le fichier de configuration ou la ligne de commande.</translation>
    </message>
    <message>
        <source>Takes effect at the next start.</source>
        <translation>Prend effet au prochain démarrage.</translation>
    </message>
    <message>
        <source>Could not save the setting: %1</source>
        <translation>Impossible d’enregistrer le réglage : %1</translation>
    </message>
</context>
<context>
    <name>LoginScreen</name>
    <message>
        <source>Business Email</source>
        <translation>E-mail du commerce</translation>
    </message>
    <message>
        <source>Staff Name</source>
        <translation>Nom de l’employé</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Login to POS</source>
        <translation>Ouvrir la caisse</translation>
    </message>
    <message>
        <source>Need Help?</source>
        <translation>Besoin d’aide ?</translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation>Contacter l’assistance</translation>
    </message>
    <message>
        <source>Cashier Login</source>
        <translation>Connexion caissier</translation>
    </message>
    <message>
        <source>Enter your business email, your staff name, and password to log in to the POS.</source>
        <translation>Saisissez l’e-mail du commerce, votre nom d’employé et votre mot de passe pour vous connecter à la caisse.</translation>
    </message>
    <message>
        <source>You are offline. Please connect to the internet to log in for the first time.</source>
        <translation>Vous êtes hors ligne. Connectez-vous à Internet pour une première connexion.</translation>
    </message>
    <message numerus="yes">
        <source>You are offline. Your cached login expired (%n days old). Please connect to the internet to restore access.</source>
        <translation>
            <numerusform>Vous êtes hors ligne. Votre connexion mémorisée a expiré (%n jour). Connectez-vous à Internet pour rétablir l’accès.</numerusform>
            <numerusform>Vous êtes hors ligne. Votre connexion mémorisée a expiré (%n jours). Connectez-vous à Internet pour rétablir l’accès.</numerusform>
        </translation>
    </message>
    <message>
        <source>You are offline. You can log in with your previous credentials (validated today).</source>
        <translation>Vous êtes hors ligne. Vous pouvez vous connecter avec vos identifiants précédents (vérifiés aujourd’hui).</translation>
    </message>
    <message numerus="yes">
        <source>You are offline. You can log in with your previous credentials (last validated %n day(s) ago, expires in %1 day(s)).</source>
        <translation>
            <numerusform>Vous êtes hors ligne. Vous pouvez vous connecter avec vos identifiants précédents (vérifiés il y a %n jour, expirent dans %1 jour(s)).</numerusform>
            <numerusform>Vous êtes hors ligne. Vous pouvez vous connecter avec vos identifiants précédents (vérifiés il y a %n jours, expirent dans %1 jour(s)).</numerusform>
        </translation>
    </message>
    <message>
        <source>Enter business email</source>
        <translation>Saisissez l’e-mail du commerce</translation>
    </message>
    <message>
        <source>Enter a valid email</source>
        <translation>Saisissez un e-mail valide</translation>
    </message>
    <message>
        <source>Enter your staff name</source>
        <translation>Saisissez votre nom d’employé</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Saisissez le mot de passe</translation>
    </message>
    <message>
        <source>Could not open support page</source>
        <translation>Impossible d’ouvrir la page d’assistance</translation>
    </message>
</context>
<context>
    <name>PageTitleBar</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>PasswordField</name>
    <message>
        <source>Show password</source>
        <translation>Afficher le mot de passe</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Masquer le mot de passe</translation>
    </message>
</context>
<context>
    <name>PaymentMethod</name>
    <message>
        <source>cash</source>
        <translation>espèces</translation>
    </message>
    <message>
        <source>card</source>
        <translation>carte</translation>
    </message>
    <message>
        <source>transfer</source>
        <translation>virement</translation>
    </message>
</context>
<context>
    <name>PoleDisplayFeed</name>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
</context>
<context>
    <name>PoleDisplayText</name>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Rendu</translation>
    </message>
    <message>
        <source>Thank you</source>
        <translation>Merci</translation>
    </message>
</context>
<context>
    <name>PosCartRow</name>
    <message>
        <source>Price changed: %1 when held</source>
        <translation>Prix modifié : %1 à la mise en attente</translation>
    </message>
    <message>
        <source>Decrease quantity</source>
        <translation>Diminuer la quantité</translation>
    </message>
    <message>
        <source>Increase quantity</source>
        <translation>Augmenter la quantité</translation>
    </message>
    <message>
        <source>Remove item</source>
        <translation>Retirer l’article</translation>
    </message>
    <message>
        <source>Barcode: %1</source>
        <translation>Code-barres : %1</translation>
    </message>
    <message>
        <source>%1 each</source>
        <translation>%1 l’unité</translation>
    </message>
    <message>
        <source>Discount or price</source>
        <translation>Remise ou prix</translation>
    </message>
    <message>
        <source>(was %1)</source>
        <translation>(au lieu de %1)</translation>
    </message>
    <message>
        <source>discount %1</source>
        <translation>remise %1</translation>
    </message>
    <message>
        <source>Before: %1</source>
        <translation>Avant : %1</translation>
    </message>
</context>
<context>
    <name>PosCartView</name>
    <message>
        <source>Cart is empty</source>
        <translation>Le panier est vide</translation>
    </message>
    <message>
        <source>Scan a barcode to start adding items</source>
        <translation>Scannez un code-barres pour ajouter des articles</translation>
    </message>
    <message>
        <source>Cart</source>
        <translation>Panier</translation>
    </message>
</context>
<context>
    <name>PosCashMovementDialog</name>
    <message>
        <source>Record</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Montant</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Pick or type a reason</source>
        <translation>Choisissez ou saisissez un motif</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>PosHeldSalesButton</name>
    <message>
        <source>Held Sales (%1)</source>
        <translation>Tickets en attente (%1)</translation>
    </message>
</context>
<context>
    <name>PosHeldSalesDialog</name>
    <message>
        <source>1 item</source>
        <translation>1 article</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n article</numerusform>
            <numerusform>%n articles</numerusform>
        </translation>
    </message>
    <message>
        <source>Held Sales</source>
        <translation>Tickets en attente</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>No sales are held on this till</source>
        <translation>Aucun ticket en attente sur cette caisse</translation>
    </message>
</context>
<context>
    <name>PosKeyHint</name>
    <message>
        <source>Shortcut: %1</source>
        <translation>Raccourci : %1</translation>
    </message>
</context>
<context>
    <name>PosLineDialog</name>
    <message>
        <source>Reason (optional)</source>
        <translation>Motif (facultatif)</translation>
    </message>
    <message>
        <source>Discount or Price</source>
        <translation>Remise ou prix</translation>
    </message>
    <message>
        <source>%1 × %2, now %3</source>
        <translation>%1 × %2, actuellement %3</translation>
    </message>
    <message>
        <source>Amount off</source>
        <translation>Montant de remise</translation>
    </message>
    <message>
        <source>Percent off</source>
        <translation>Remise en %</translation>
    </message>
    <message>
        <source>New unit price</source>
        <translation>Nouveau prix unitaire</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Montant</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Pourcentage</translation>
    </message>
    <message>
        <source>Unit price</source>
        <translation>Prix unitaire</translation>
    </message>
    <message>
        <source>New line total: %1</source>
        <translation>Nouveau total de la ligne : %1</translation>
    </message>
</context>
<context>
    <name>PosPaymentPanel</name>
    <message>
        <source>Cash</source>
        <translation>Espèces</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Virement</translation>
    </message>
    <message>
        <source>Amount Paid</source>
        <translation>Montant reçu</translation>
    </message>
    <message>
        <source>Customer Name</source>
        <translation>Nom du client</translation>
    </message>
    <message>
        <source>Customer Phone</source>
        <translation>Téléphone du client</translation>
    </message>
    <message>
        <source>Complete Sale</source>
        <translation>Valider la vente</translation>
    </message>
    <message>
        <source>Payment</source>
        <translation>Paiement</translation>
    </message>
    <message>
        <source>Payment Method</source>
        <translation>Mode de paiement</translation>
    </message>
    <message>
        <source>Exact</source>
        <translation>Exact</translation>
    </message>
    <message>
        <source>Customer (optional)</source>
        <translation>Client (facultatif)</translation>
    </message>
    <message>
        <source>Back to Cart</source>
        <translation>Retour au panier</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total : %1</translation>
    </message>
    <message>
        <source>Change: %1</source>
        <translation>Rendu : %1</translation>
    </message>
</context>
<context>
    <name>PosReceiptDialog</name>
    <message>
        <source>Sale Saved Offline</source>
        <translation>Vente enregistrée hors ligne</translation>
    </message>
    <message>
        <source>Sale Complete</source>
        <translation>Vente terminée</translation>
    </message>
    <message>
        <source>Receipt: %1</source>
        <translation>Ticket : %1</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total : %1</translation>
    </message>
    <message>
        <source>Voucher: %1 (−%2)</source>
        <translation>Bon : %1 (−%2)</translation>
    </message>
    <message>
        <source>Change: %1</source>
        <translation>Rendu : %1</translation>
    </message>
    <message>
        <source>This sale was saved offline. It will sync automatically when connection is restored.</source>
        <translation>Cette vente a été enregistrée hors ligne. Elle sera synchronisée dès le retour de la connexion.</translation>
    </message>
    <message>
        <source>New Sale</source>
        <translation>Nouvelle vente</translation>
    </message>
    <message>
        <source>Print Receipt</source>
        <translation>Imprimer le ticket</translation>
    </message>
</context>
<context>
    <name>PosReturnDialog</name>
    <message>
        <source>Return</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Scan or type the receipt number</source>
        <translation>Scannez ou saisissez le numéro du ticket</translation>
    </message>
    <message>
        <source>Receipt number</source>
        <translation>Numéro du ticket</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Chercher</translation>
    </message>
    <message>
        <source>Lines of the sale</source>
        <translation>Lignes de la vente</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Produit</translation>
    </message>
    <message>
        <source>Sold</source>
        <translation>Vendu</translation>
    </message>
    <message>
        <source>Returned</source>
        <translation>Retourné</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Remboursé</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Pay back by</source>
        <translation>Rembourser par</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>Espèces</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Virement</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Refund</source>
        <translation>Rembourser</translation>
    </message>
    <message>
        <source>Find the sale by its receipt number</source>
        <translation>Trouvez la vente par son numéro de ticket</translation>
    </message>
    <message>
        <source>Sale %1 · paid %2 by %3</source>
        <translation>Vente %1 · payée %2 par %3</translation>
    </message>
    <message>
        <source>Units of %1 to take back</source>
        <translation>Unités de %1 à reprendre</translation>
    </message>
    <message>
        <source>Pay back: %1</source>
        <translation>À rembourser : %1</translation>
    </message>
</context>
<context>
    <name>PosSaleState</name>
    <message>
        <source>%1 was not added: it was scanned for the sale before. Scan it again if it belongs to this sale.</source>
        <translation>%1 n’a pas été ajouté : il a été scanné pour la vente précédente. Scannez-le à nouveau s’il fait partie de cette vente.</translation>
    </message>
    <message>
        <source>Please wait: a scanned item is still being looked up</source>
        <translation>Patientez : un article scanné est encore en cours de recherche</translation>
    </message>
    <message>
        <source>An item was scanned while the held sale was being resumed: the held sale stays held</source>
        <translation>Un article a été scanné pendant la reprise de la vente en attente : elle reste en attente</translation>
    </message>
    <message numerus="yes">
        <source>Prices changed since the sale was held: %n</source>
        <translation>
            <numerusform>Prix modifié depuis la mise en attente : %n</numerusform>
            <numerusform>Prix modifiés depuis la mise en attente : %n</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is sold by weight: scan the label its scale printed</source>
        <translation>%1 se vend au poids : scannez l&apos;étiquette imprimée par sa balance</translation>
    </message>
    <message>
        <source>Please wait: the payment is being recorded</source>
        <translation>Patientez : le paiement est en cours d’enregistrement</translation>
    </message>
    <message>
        <source>This sale is already recorded. Start a new sale.</source>
        <translation>Cette vente est déjà enregistrée. Commencez une nouvelle vente.</translation>
    </message>
    <message>
        <source>Please wait: the voucher is still being checked</source>
        <translation>Patientez : le bon est en cours de vérification</translation>
    </message>
    <message>
        <source>A sale with a total below zero cannot be completed</source>
        <translation>Une vente au total négatif ne peut pas être validée</translation>
    </message>
    <message>
        <source>Amount paid is less than total</source>
        <translation>Le montant reçu est inférieur au total</translation>
    </message>
    <message>
        <source>Failed to process sale: %1</source>
        <translation>La vente n’a pas pu être traitée : %1</translation>
    </message>
    <message>
        <source>Cash drawer did not open: %1</source>
        <translation>Le tiroir-caisse ne s’est pas ouvert : %1</translation>
    </message>
    <message>
        <source>Refund slip not printed: %1</source>
        <translation>Ticket de remboursement non imprimé : %1</translation>
    </message>
    <message>
        <source>The sale is recorded, but the journal could not be written: %1</source>
        <translation>La vente est enregistrée, mais le journal n&apos;a pas pu être écrit : %1</translation>
    </message>
</context>
<context>
    <name>PosScaleBadge</name>
    <message>
        <source>Scale not responding</source>
        <translation>La balance ne répond pas</translation>
    </message>
</context>
<context>
    <name>PosScanBar</name>
    <message>
        <source>Weigh</source>
        <translation>Peser</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Look up</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Scan or type barcode</source>
        <translation>Scannez ou saisissez un code-barres</translation>
    </message>
    <message>
        <source>Scan barcode to add item</source>
        <translation>Scannez un code-barres pour ajouter l’article</translation>
    </message>
    <message>
        <source>Search products by name</source>
        <translation>Rechercher un produit par nom</translation>
    </message>
</context>
<context>
    <name>PosScreen</name>
    <message>
        <source>Sales History</source>
        <translation>Historique des ventes</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Sync Offline Sales</source>
        <translation>Synchroniser les ventes hors ligne</translation>
    </message>
    <message>
        <source>Refresh Product Catalog</source>
        <translation>Actualiser le catalogue</translation>
    </message>
    <message>
        <source>Switch Till</source>
        <translation>Changer de caisse</translation>
    </message>
    <message>
        <source>Close Shift</source>
        <translation>Clôturer la caisse</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>Open Drawer</source>
        <translation>Ouvrir le tiroir-caisse</translation>
    </message>
    <message>
        <source>Receipt not printed: %1</source>
        <translation>Ticket non imprimé : %1</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Hors ligne</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>No active shift</source>
        <translation>Aucune caisse ouverte</translation>
    </message>
    <message numerus="yes">
        <source>%n offline</source>
        <translation>
            <numerusform>%n hors ligne</numerusform>
            <numerusform>%n hors ligne</numerusform>
        </translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Refund %1: %2 paid back</source>
        <translation>Remboursement %1 : %2 remboursés</translation>
    </message>
    <message>
        <source>Reprint Last Receipt</source>
        <translation>Réimprimer le dernier ticket</translation>
    </message>
    <message>
        <source>Paid In</source>
        <translation>Entrée d’espèces</translation>
    </message>
    <message>
        <source>Paid Out</source>
        <translation>Sortie d’espèces</translation>
    </message>
    <message>
        <source>Safe Drop</source>
        <translation>Dépôt au coffre</translation>
    </message>
    <message>
        <source>The refund is recorded, but the journal could not be written: %1</source>
        <translation>Le remboursement est enregistré, mais le journal n&apos;a pas pu être écrit : %1</translation>
    </message>
    <message>
        <source>Done, but not written to the audit trail: %1</source>
        <translation>Fait, mais non inscrit au journal d&apos;audit : %1</translation>
    </message>
    <message>
        <source>Shift Report</source>
        <translation>Rapport de caisse</translation>
    </message>
</context>
<context>
    <name>PosSearchResults</name>
    <message>
        <source>%1 · Stock: %2</source>
        <translation>%1 · Stock : %2</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>Résultats de la recherche</translation>
    </message>
</context>
<context>
    <name>PosShiftDialog</name>
    <message>
        <source>Shift Ending Soon</source>
        <translation>Fin de service proche</translation>
    </message>
    <message numerus="yes">
        <source>Your shift ends in %n minutes. Please wrap up your sales.</source>
        <translation>
            <numerusform>Votre service se termine dans %n minute. Terminez vos ventes.</numerusform>
            <numerusform>Votre service se termine dans %n minutes. Terminez vos ventes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Shift Over</source>
        <translation>Service terminé</translation>
    </message>
    <message>
        <source>Your scheduled shift has ended. You will be logged out automatically.</source>
        <translation>Votre service prévu est terminé. Vous allez être déconnecté automatiquement.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PosTotalsPanel</name>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Checkout</source>
        <translation>Encaisser</translation>
    </message>
    <message>
        <source>Remove voucher</source>
        <translation>Retirer le bon</translation>
    </message>
    <message>
        <source>Voucher code</source>
        <translation>Code du bon</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Suspendre</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Sous-total</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Voucher %1 applied</source>
        <translation>Bon %1 appliqué</translation>
    </message>
    <message>
        <source>VAT (%1%)</source>
        <translation>TVA (%1 %)</translation>
    </message>
</context>
<context>
    <name>PosWeighingPanel</name>
    <message>
        <source>Add to Cart</source>
        <translation>Ajouter au panier</translation>
    </message>
    <message>
        <source>Weighing</source>
        <translation>Pesée</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>%1 / kg</source>
        <translation>%1 / kg</translation>
    </message>
    <message>
        <source>Scan or pick the item to weigh</source>
        <translation>Scannez ou choisissez l&apos;article à peser</translation>
    </message>
    <message>
        <source>Tare %1</source>
        <translation>Tare %1</translation>
    </message>
</context>
<context>
    <name>ProductLookup</name>
    <message>
        <source>A scale label is one item: the quantity %1 was not used</source>
        <translation>Une étiquette de balance vaut un seul article : la quantité %1 n’a pas été appliquée</translation>
    </message>
    <message>
        <source>Scale label misread, please scan it again: %1</source>
        <translation>Étiquette de balance mal lue, scannez-la de nouveau : %1</translation>
    </message>
    <message>
        <source>Error looking up barcode: %1</source>
        <translation>Erreur de recherche du code-barres : %1</translation>
    </message>
    <message>
        <source>No product found for barcode: %1</source>
        <translation>Aucun produit pour le code-barres : %1</translation>
    </message>
    <message>
        <source>No products found for &quot;%1&quot;</source>
        <translation>Aucun produit trouvé pour « %1 »</translation>
    </message>
    <message>
        <source>Search failed: %1</source>
        <translation>La recherche a échoué : %1</translation>
    </message>
</context>
<context>
    <name>Receipt</name>
    <message>
        <source>Tel: %1</source>
        <translation>Tél : %1</translation>
    </message>
    <message>
        <source>Receipt: %1</source>
        <translation>Ticket : %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Date : %1</translation>
    </message>
    <message>
        <source>Cashier: %1</source>
        <translation>Caissier : %1</translation>
    </message>
    <message>
        <source>Till: %1</source>
        <translation>Caisse : %1</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Article</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>Qté</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Prix</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Sous-total</translation>
    </message>
    <message>
        <source>Voucher (%1)</source>
        <translation>Bon (%1)</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>Remise</translation>
    </message>
    <message>
        <source>VAT (%1%)</source>
        <translation>TVA (%1 %)</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>Paid (%1)</source>
        <translation>Payé (%1)</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Rendu</translation>
    </message>
    <message>
        <source>Thank you for shopping with us!</source>
        <translation>Merci de votre visite !</translation>
    </message>
    <message>
        <source>Powered by Ovanta Dorix</source>
        <translation>Propulsé par Ovanta Dorix</translation>
    </message>
    <message>
        <source>Receipt %1</source>
        <translation>Ticket %1</translation>
    </message>
    <message>
        <source>COPY</source>
        <translation>COPIE</translation>
    </message>
</context>
<context>
    <name>ReceiptReprints</name>
    <message>
        <source>No sale of this till to reprint</source>
        <translation>Aucune vente de cette caisse à réimprimer</translation>
    </message>
    <message>
        <source>Receipt not printed: %1</source>
        <translation>Ticket non imprimé : %1</translation>
    </message>
    <message>
        <source>Copy of receipt %1 printed</source>
        <translation>Copie du ticket %1 imprimée</translation>
    </message>
</context>
<context>
    <name>RefundReceipt</name>
    <message>
        <source>REFUND</source>
        <translation>REMBOURSEMENT</translation>
    </message>
    <message>
        <source>Refund: %1</source>
        <translation>Remboursement : %1</translation>
    </message>
    <message>
        <source>Original receipt: %1</source>
        <translation>Ticket d’origine : %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Date : %1</translation>
    </message>
    <message>
        <source>Cashier: %1</source>
        <translation>Caissier : %1</translation>
    </message>
    <message>
        <source>Till: %1</source>
        <translation>Caisse : %1</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Article</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>Qté</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Prix</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Remboursé</translation>
    </message>
    <message>
        <source>TOTAL PAID BACK</source>
        <translation>TOTAL REMBOURSÉ</translation>
    </message>
    <message>
        <source>Paid back by</source>
        <translation>Remboursé par</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Motif : %1</translation>
    </message>
    <message>
        <source>Refund %1</source>
        <translation>Remboursement %1</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>Espèces</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Virement</translation>
    </message>
</context>
<context>
    <name>SaleCart</name>
    <message>
        <source>Voucher %1 applied — You saved %2</source>
        <translation>Bon %1 appliqué — Vous économisez %2</translation>
    </message>
    <message>
        <source>Invalid or expired voucher code</source>
        <translation>Code de bon invalide ou expiré</translation>
    </message>
    <message>
        <source>Voucher removed</source>
        <translation>Bon retiré</translation>
    </message>
    <message>
        <source>Voucher removed — cart no longer meets requirements</source>
        <translation>Bon retiré — le panier ne remplit plus les conditions</translation>
    </message>
</context>
<context>
    <name>SaleSession</name>
    <message>
        <source>Sync complete</source>
        <translation>Synchronisation terminée</translation>
    </message>
    <message>
        <source>Refreshing product catalog...</source>
        <translation>Actualisation du catalogue...</translation>
    </message>
    <message>
        <source>Refreshing product catalog... %1 %</source>
        <translation>Actualisation du catalogue... %1 %</translation>
    </message>
    <message numerus="yes">
        <source>%n products cached for offline use</source>
        <translation>
            <numerusform>%n produit en mémoire pour le hors ligne</numerusform>
            <numerusform>%n produits en mémoire pour le hors ligne</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to sync products</source>
        <translation>Impossible de synchroniser les produits</translation>
    </message>
</context>
<context>
    <name>SaleWeighing</name>
    <message>
        <source>Scale not responding</source>
        <translation>La balance ne répond pas</translation>
    </message>
    <message>
        <source>Scale connected</source>
        <translation>Balance connectée</translation>
    </message>
</context>
<context>
    <name>SalesHistoryDetailDialog</name>
    <message>
        <source>Sale details</source>
        <translation>Détail de la vente</translation>
    </message>
    <message>
        <source>Loading sale details</source>
        <translation>Chargement du détail de la vente</translation>
    </message>
    <message>
        <source>Receipt %1</source>
        <translation>Ticket %1</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Print Receipt</source>
        <translation>Imprimer le ticket</translation>
    </message>
</context>
<context>
    <name>SalesHistoryListModel</name>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
</context>
<context>
    <name>SalesHistoryScreen</name>
    <message numerus="yes">
        <source>%1 · %n items</source>
        <translation>
            <numerusform>%1 · %n article</numerusform>
            <numerusform>%1 · %n articles</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2 items</source>
        <translation>%1 · %2 articles</translation>
    </message>
    <message>
        <source>Sales History</source>
        <translation>Historique des ventes</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Loading sales</source>
        <translation>Chargement des ventes</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>No sales yet</source>
        <translation>Aucune vente pour l’instant</translation>
    </message>
    <message>
        <source>Sales</source>
        <translation>Ventes</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Devices at the Counter</source>
        <translation>Appareils de caisse</translation>
    </message>
    <message>
        <source>Checkout scale</source>
        <translation>Balance de caisse</translation>
    </message>
    <message>
        <source>Pole display</source>
        <translation>Afficheur client</translation>
    </message>
    <message>
        <source>Scale answers: %1</source>
        <translation>La balance répond : %1</translation>
    </message>
    <message>
        <source>Scale not responding</source>
        <translation>La balance ne répond pas</translation>
    </message>
    <message>
        <source>The pole display shows its test lines</source>
        <translation>L&apos;afficheur client montre ses lignes de test</translation>
    </message>
    <message>
        <source>Pole display not responding</source>
        <translation>L&apos;afficheur client ne répond pas</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Check again</source>
        <translation>Vérifier de nouveau</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Plateforme</translation>
    </message>
    <message>
        <source>Receipt Printing</source>
        <translation>Impression des tickets</translation>
    </message>
    <message>
        <source>Customer Display</source>
        <translation>Écran client</translation>
    </message>
    <message>
        <source>Offline Data</source>
        <translation>Données hors ligne</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>App Version</source>
        <translation>Version de l’application</translation>
    </message>
    <message>
        <source>API</source>
        <translation>API</translation>
    </message>
    <message>
        <source>Auto-print after sale</source>
        <translation>Impression automatique après la vente</translation>
    </message>
    <message>
        <source>Automatically show print dialog after each checkout</source>
        <translation>Afficher la fenêtre d’impression après chaque encaissement</translation>
    </message>
    <message>
        <source>Test Printer</source>
        <translation>Tester l’imprimante</translation>
    </message>
    <message>
        <source>Send a test receipt to your default printer</source>
        <translation>Envoyer un ticket de test à l’imprimante par défaut</translation>
    </message>
    <message>
        <source>Dual-screen customer display</source>
        <translation>Écran client sur un second moniteur</translation>
    </message>
    <message>
        <source>Show cart mirror on second monitor for customer</source>
        <translation>Montrer le panier au client sur le second moniteur</translation>
    </message>
    <message>
        <source>Cached Products</source>
        <translation>Produits en mémoire</translation>
    </message>
    <message>
        <source>Unsynced Sales</source>
        <translation>Ventes non synchronisées</translation>
    </message>
    <message>
        <source>Oldest Unsent Sale</source>
        <translation>Plus ancienne vente non envoyée</translation>
    </message>
    <message>
        <source>Products are cached automatically when you browse or scan them. Use &quot;Refresh Product Catalog&quot; from the POS menu to download all products for full offline use.</source>
        <translation>Les produits sont gardés en mémoire dès que vous les consultez ou les scannez. Utilisez &quot;Actualiser le catalogue&quot; dans le menu de la caisse pour télécharger tous les produits et travailler entièrement hors ligne.</translation>
    </message>
    <message>
        <source>Supermarket POS Made Simple</source>
        <translation>La caisse de supermarché en toute simplicité</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Centre d’aide</translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation>Contacter l’assistance</translation>
    </message>
    <message>
        <source>Could not save the setting: %1</source>
        <translation>Impossible d’enregistrer le réglage : %1</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n article</numerusform>
            <numerusform>%n articles</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sales</source>
        <translation>
            <numerusform>%n vente</numerusform>
            <numerusform>%n ventes</numerusform>
        </translation>
    </message>
    <message>
        <source>Checking for updates</source>
        <translation>Recherche de mises à jour</translation>
    </message>
    <message>
        <source>Unable to check for updates right now.</source>
        <translation>Impossible de rechercher des mises à jour pour le moment.</translation>
    </message>
    <message>
        <source>Visit Download Page</source>
        <translation>Page de téléchargement</translation>
    </message>
    <message>
        <source>Latest version</source>
        <translation>Dernière version</translation>
    </message>
    <message>
        <source>Update available!</source>
        <translation>Mise à jour disponible !</translation>
    </message>
    <message>
        <source>Download Update</source>
        <translation>Télécharger la mise à jour</translation>
    </message>
    <message>
        <source>You are on the latest version.</source>
        <translation>Vous avez la dernière version.</translation>
    </message>
    <message>
        <source>Print test not available in this build. Use a sale to test printing.</source>
        <translation>Test d’impression indisponible dans cette version. Faites une vente pour tester l’impression.</translation>
    </message>
    <message>
        <source>Test item</source>
        <translation>Article de test</translation>
    </message>
    <message>
        <source>Test receipt not printed: %1</source>
        <translation>Ticket de test non imprimé : %1</translation>
    </message>
    <message>
        <source>Audit</source>
        <translation>Audit</translation>
    </message>
    <message>
        <source>Corrections and approvals of this shift</source>
        <translation>Corrections et accords de cette session de caisse</translation>
    </message>
</context>
<context>
    <name>ShiftDialog</name>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>ShiftReport</name>
    <message>
        <source>Paid in</source>
        <translation>Entrées d’espèces</translation>
    </message>
    <message>
        <source>Paid out</source>
        <translation>Sorties d’espèces</translation>
    </message>
    <message>
        <source>Safe drops</source>
        <translation>Dépôts au coffre</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>Z REPORT %1</source>
        <translation>RAPPORT Z %1</translation>
    </message>
    <message>
        <source>X REPORT</source>
        <translation>RAPPORT X</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Till</source>
        <translation>Caisse</translation>
    </message>
    <message>
        <source>Cashier</source>
        <translation>Caissier</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>Ouverture</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnue</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Clôture</translation>
    </message>
    <message>
        <source>now</source>
        <translation>maintenant</translation>
    </message>
    <message>
        <source>Printed</source>
        <translation>Imprimé</translation>
    </message>
    <message>
        <source>SALES</source>
        <translation>VENTES</translation>
    </message>
    <message>
        <source>Sales</source>
        <translation>Ventes</translation>
    </message>
    <message>
        <source>First receipt</source>
        <translation>Premier ticket</translation>
    </message>
    <message>
        <source>Last receipt</source>
        <translation>Dernier ticket</translation>
    </message>
    <message>
        <source>Payment</source>
        <translation>Paiement</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>TOTAL SALES</source>
        <translation>TOTAL DES VENTES</translation>
    </message>
    <message numerus="yes">
        <source>Voucher discounts (%n)</source>
        <translation>
            <numerusform>Remises par bon (%n)</numerusform>
            <numerusform>Remises par bon (%n)</numerusform>
        </translation>
    </message>
    <message>
        <source>VAT</source>
        <translation>TVA</translation>
    </message>
    <message>
        <source>Cash rounding</source>
        <translation>Arrondi espèces</translation>
    </message>
    <message numerus="yes">
        <source>Refunds (%n)</source>
        <translation>
            <numerusform>Remboursements (%n)</numerusform>
            <numerusform>Remboursements (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Voids (%n)</source>
        <translation>
            <numerusform>Annulations (%n)</numerusform>
            <numerusform>Annulations (%n)</numerusform>
        </translation>
    </message>
    <message>
        <source>CASH MOVEMENTS</source>
        <translation>MOUVEMENTS D’ESPÈCES</translation>
    </message>
    <message>
        <source>Movement</source>
        <translation>Mouvement</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Montant</translation>
    </message>
    <message>
        <source>Drawer openings without a sale</source>
        <translation>Ouvertures du tiroir sans vente</translation>
    </message>
    <message>
        <source>CASH</source>
        <translation>ESPÈCES</translation>
    </message>
    <message>
        <source>Opening float</source>
        <translation>Fond de caisse</translation>
    </message>
    <message>
        <source>Cash taken</source>
        <translation>Espèces encaissées</translation>
    </message>
    <message>
        <source>Change given</source>
        <translation>Rendu</translation>
    </message>
    <message>
        <source>EXPECTED CASH</source>
        <translation>ESPÈCES ATTENDUES</translation>
    </message>
    <message>
        <source>Counted cash</source>
        <translation>Espèces comptées</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Écart</translation>
    </message>
    <message>
        <source>BACK OFFICE</source>
        <translation>BACK-OFFICE</translation>
    </message>
    <message>
        <source>Closed offline: no reconciliation</source>
        <translation>Clôture hors ligne : pas de rapprochement</translation>
    </message>
    <message>
        <source>Expected cash</source>
        <translation>Espèces attendues</translation>
    </message>
    <message>
        <source>Counted</source>
        <translation>Compté</translation>
    </message>
    <message>
        <source>Discrepancy</source>
        <translation>Écart</translation>
    </message>
    <message>
        <source>Total sales</source>
        <translation>Total des ventes</translation>
    </message>
    <message>
        <source>Transactions</source>
        <translation>Transactions</translation>
    </message>
    <message>
        <source>NOT YET SENT</source>
        <translation>PAS ENCORE ENVOYÉ</translation>
    </message>
    <message>
        <source>Sales waiting to be sent</source>
        <translation>Ventes en attente d’envoi</translation>
    </message>
</context>
<context>
    <name>ShiftReports</name>
    <message>
        <source>No active shift</source>
        <translation>Aucune session de caisse ouverte</translation>
    </message>
    <message>
        <source>Z report</source>
        <translation>Rapport Z</translation>
    </message>
    <message>
        <source>X report</source>
        <translation>Rapport X</translation>
    </message>
    <message>
        <source>%1 not printed: %2</source>
        <translation>%1 non imprimé : %2</translation>
    </message>
    <message>
        <source>%1 printed</source>
        <translation>%1 imprimé</translation>
    </message>
</context>
<context>
    <name>SystemPrintService</name>
    <message>
        <source>Print %1</source>
        <translation>Imprimer %1</translation>
    </message>
</context>
<context>
    <name>TillSelectionScreen</name>
    <message>
        <source>Till #%1</source>
        <translation>Caisse n° %1</translation>
    </message>
    <message>
        <source>Hours: %1 - %2</source>
        <translation>Horaires : %1 - %2</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>Select a Till</source>
        <translation>Choisir une caisse</translation>
    </message>
    <message>
        <source>Failed to load tills: %1</source>
        <translation>Impossible de charger les caisses : %1</translation>
    </message>
    <message>
        <source>Choose your counter for this shift</source>
        <translation>Choisissez votre caisse pour ce service</translation>
    </message>
    <message>
        <source>Your shift: %1 - %2</source>
        <translation>Votre service : %1 - %2</translation>
    </message>
    <message>
        <source>Showing cached tills (offline). Assignments may have changed.</source>
        <translation>Caisses en mémoire (hors ligne). Les affectations ont pu changer.</translation>
    </message>
    <message>
        <source>No tills configured</source>
        <translation>Aucune caisse configurée</translation>
    </message>
    <message>
        <source>Ask your manager to add a till from the dashboard.</source>
        <translation>Demandez à votre responsable d’ajouter une caisse depuis le tableau de bord.</translation>
    </message>
    <message>
        <source>Back to Login</source>
        <translation>Retour à la connexion</translation>
    </message>
    <message>
        <source>Open Cash Shift</source>
        <translation>Ouverture de caisse</translation>
    </message>
    <message>
        <source>%1 (Till #%2)</source>
        <translation>%1 (caisse n° %2)</translation>
    </message>
    <message>
        <source>Opening Float (Cash in Drawer)</source>
        <translation>Fond de caisse (espèces dans le tiroir)</translation>
    </message>
    <message>
        <source>Open Shift &amp; Start Selling</source>
        <translation>Ouvrir la caisse et vendre</translation>
    </message>
    <message>
        <source>Opening...</source>
        <translation>Ouverture...</translation>
    </message>
    <message>
        <source>Shift already open on this till</source>
        <translation>Caisse déjà ouverte</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>Ouverte le</translation>
    </message>
    <message>
        <source>Opening Float</source>
        <translation>Fond de caisse</translation>
    </message>
    <message>
        <source>Cashier</source>
        <translation>Caissier</translation>
    </message>
    <message>
        <source>Continue Selling</source>
        <translation>Continuer à vendre</translation>
    </message>
    <message>
        <source>Back to Tills</source>
        <translation>Retour aux caisses</translation>
    </message>
</context>
<context>
    <name>UnsentAlarm</name>
    <message>
        <source>oldest unsent: %1 min</source>
        <translation>plus ancienne non envoyée : %1 min</translation>
    </message>
    <message>
        <source>oldest unsent: %1 h</source>
        <translation>plus ancienne non envoyée : %1 h</translation>
    </message>
</context>
<context>
    <name>WeighingSession</name>
    <message>
        <source>Stable</source>
        <translation>Stable</translation>
    </message>
    <message>
        <source>Scale not responding</source>
        <translation>La balance ne répond pas</translation>
    </message>
    <message>
        <source>Lift the item off the scale, then place the next one</source>
        <translation>Retirez l&apos;article de la balance, puis posez le suivant</translation>
    </message>
    <message>
        <source>Too heavy for the scale</source>
        <translation>Trop lourd pour la balance</translation>
    </message>
    <message>
        <source>Scale below zero: empty it and zero it</source>
        <translation>Balance sous zéro : videz-la et remettez-la à zéro</translation>
    </message>
    <message>
        <source>Moving</source>
        <translation>En mouvement</translation>
    </message>
    <message>
        <source>Place the item on the scale</source>
        <translation>Posez l&apos;article sur la balance</translation>
    </message>
    <message>
        <source>%1 net</source>
        <translation>%1 net</translation>
    </message>
    <message>
        <source>stable</source>
        <translation>stable</translation>
    </message>
    <message>
        <source>moving</source>
        <translation>en mouvement</translation>
    </message>
    <message>
        <source>over range</source>
        <translation>hors portée</translation>
    </message>
    <message>
        <source>below zero</source>
        <translation>sous zéro</translation>
    </message>
    <message>
        <source>tare %1</source>
        <translation>tare %1</translation>
    </message>
</context>
</TS>
