<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
</context>
<context>
    <name>HeldSales</name>
    <message>
        <source>The held sale could not be held again: </source>
        <translation>La vente en attente n’a pas pu être remise en attente : </translation>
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
    <name>PosCartRow</name>
    <message>
        <source>Price changed: %1 when held</source>
        <translation>Prix modifié : %1 à la mise en attente</translation>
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
</context>
<context>
    <name>ProductLookup</name>
    <message>
        <source>A scale label is one item: the quantity %1 was not used</source>
        <translation>Une étiquette de balance vaut un seul article : la quantité %1 n’a pas été appliquée</translation>
    </message>
</context>
</TS>
