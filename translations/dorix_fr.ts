<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
    <name>Failure</name>
    <message>
        <source>The print system is not answering (CUPS at %1)</source>
        <translation>Le système d’impression ne répond pas (CUPS sur %1)</translation>
    </message>
    <message>
        <source>Receipt %1 not printed: %2</source>
        <translation>Ticket %1 non imprimé : %2</translation>
    </message>
    <message>
        <source>The journal entry was not written to %1: %2</source>
        <translation>L&apos;entrée du journal n&apos;a pas été écrite dans %1 : %2</translation>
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
    <name>Journal</name>
    <message>
        <source>Not written to the journal: %1</source>
        <translation>Non écrit dans le journal : %1</translation>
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
    <name>PosCartRow</name>
    <message>
        <source>Price changed: %1 when held</source>
        <translation>Prix modifié : %1 à la mise en attente</translation>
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
        <source>The sale is recorded, but the journal could not be written: %1</source>
        <translation>La vente est enregistrée, mais le journal n&apos;a pas pu être écrit : %1</translation>
    </message>
</context>
<context>
    <name>PosScreen</name>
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
</context>
<context>
    <name>ProductLookup</name>
    <message>
        <source>A scale label is one item: the quantity %1 was not used</source>
        <translation>Une étiquette de balance vaut un seul article : la quantité %1 n’a pas été appliquée</translation>
    </message>
</context>
<context>
    <name>Receipt</name>
    <message>
        <source>COPY</source>
        <translation>COPIE</translation>
    </message>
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
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>Thank you for shopping with us!</source>
        <translation>Merci de votre visite !</translation>
    </message>
    <message>
        <source>Powered by Ovanta Dorix</source>
        <translation>Propulsé par Ovanta Dorix</translation>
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
    <name>SalesHistoryDetailDialog</name>
    <message>
        <source>Print Receipt</source>
        <translation>Imprimer le ticket</translation>
    </message>
</context>
</TS>
