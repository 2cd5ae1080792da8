<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
    <name>ScaleReading</name>
    <message>
        <source>The scale weighs in &quot;%1&quot;: set it to kg</source>
        <translation>La balance pèse en « %1 » : réglez-la en kg</translation>
    </message>
    <message>
        <source>The scale cannot find its zero</source>
        <translation>La balance ne trouve pas son zéro</translation>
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
