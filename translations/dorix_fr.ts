<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
    <name>PosCartRow</name>
    <message>
        <source>Price changed: %1 when held</source>
        <translation>Prix modifié : %1 à la mise en attente</translation>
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
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Audit</source>
        <translation>Audit</translation>
    </message>
    <message>
        <source>Corrections and approvals of this shift</source>
        <translation>Corrections et accords de cette session de caisse</translation>
    </message>
</context>
</TS>
