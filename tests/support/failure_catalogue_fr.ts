<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- French for a few failure messages, as a translator would write them: for the tests of
     their translation at display. -->
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Failure</name>
    <message>
        <source>No internet connection. Please check your network and try again.</source>
        <translation>Pas de connexion Internet. Vérifiez le réseau et réessayez.</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>Erreur réseau : %1</translation>
    </message>
    <message>
        <source>The request timed out</source>
        <translation>La requête a expiré</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; refused the job while %2: %3</source>
        <translation>Pendant %2, l’imprimante « %1 » a refusé la tâche : %3</translation>
    </message>
    <message>
        <source>Cannot use the database file %1: %2</source>
        <translation>Impossible d’utiliser la base %1 : %2</translation>
    </message>
    <message>
        <source>Cannot use the database file %1: it was written by a newer version</source>
        <translation>Impossible d’utiliser la base %1 : une version plus récente l’a écrite</translation>
    </message>
    <message>
        <source>Voucher %1 cannot be used: %1 has expired</source>
        <translation>Le bon %1 ne peut servir : %1 a expiré</translation>
    </message>
</context>
</TS>
