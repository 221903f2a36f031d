<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Orlenta</name>
    <message>
        <source>Orlenta</source>
        <translation>Orlenta</translation>
    </message>
    <message>
        <source>%H:%M - %b %d,%Y</source>
        <translation>%H:%M - %d. %b %Y</translation>
    </message>
    <message>
        <source>%I:%M:%S - %b %d,%Y</source>
        <translation>%H:%M:%S - %d. %b %Y</translation>
    </message>
    <message>
        <source>Can not add an event!

Please use Purge command!</source>
        <translation>Der Termin kann nicht hinzugefügt werden!

Bitte verwenden Sie den Befehl Bereinigen!</translation>
    </message>
    <message>
        <source>This Event Type has already existed, please choose another name!</source>
        <translation>Diese Terminart gibt es schon, bitte wählen Sie einen anderen Namen!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Every %d Days</source>
        <translation>Alle %d Tage</translation>
    </message>
    <message>
        <source>Day %d of  every %d Months</source>
        <translation>Am %d. Tag alle %d Monate</translation>
    </message>
    <message>
        <source>The %s %s of Every %d Months</source>
        <translation>Am %s %s alle %d Monate</translation>
    </message>
    <message>
        <source>Every %s %d</source>
        <translation>Jedes Jahr im %s am %d.</translation>
    </message>
    <message>
        <source>The %s %s of %s</source>
        <translation>Am %s %s im %s</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Ersten</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Zweiten</translation>
    </message>
    <message>
        <source>Third</source>
        <translation>Dritten</translation>
    </message>
    <message>
        <source>Fouth</source>
        <translation>Vierten</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzten</translation>
    </message>
    <message>
        <source>Every %d week(s) on %s</source>
        <translation>Alle %d Woche(n) am %s</translation>
    </message>
    <message>
        <source>Daily</source>
        <comment>repeat summary</comment>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Every %1 days</source>
        <translation>Alle %1 Tage</translation>
    </message>
    <message>
        <source>Weekly on %1</source>
        <translation>Wöchentlich am %1</translation>
    </message>
    <message>
        <source>Every %1 weeks on %2</source>
        <translation>Alle %1 Wochen am %2</translation>
    </message>
    <message>
        <source>Never: weekly on no day</source>
        <translation>Nie: wöchentlich an keinem Tag</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Monthly on the %1</source>
        <translation>Monatlich am %1</translation>
    </message>
    <message>
        <source>Every %1 months on the %2</source>
        <translation>Alle %1 Monate am %2</translation>
    </message>
    <message>
        <source>Monthly on the %1 %2</source>
        <translation>Monatlich am %1 %2</translation>
    </message>
    <message>
        <source>Every %1 months on the %2 %3</source>
        <translation>Alle %1 Monate am %2 %3</translation>
    </message>
    <message>
        <source>Yearly on %1 %2</source>
        <translation>Jährlich am %2. %1</translation>
    </message>
    <message>
        <source>Yearly on the %1 %2 of %3</source>
        <translation>Jährlich am %1 %2 im %3</translation>
    </message>
    <message>
        <source>first</source>
        <translation>ersten</translation>
    </message>
    <message>
        <source>second</source>
        <translation>zweiten</translation>
    </message>
    <message>
        <source>third</source>
        <translation>dritten</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>vierten</translation>
    </message>
    <message>
        <source>last</source>
        <translation>letzten</translation>
    </message>
    <message>
        <source>%1st</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1nd</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1rd</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1th</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>This is a Recurrence Event, do you really want to delete it?</source>
        <translation>Dies ist ein wiederkehrender Termin. Wollen Sie ihn wirklich löschen?</translation>
    </message>
    <message>
        <source>Help file NOT found!</source>
        <translation>Die Hilfedatei wurde NICHT gefunden!</translation>
    </message>
    <message>
        <source>Do you really want to exit this programme?</source>
        <translation>Wollen Sie das Programm wirklich beenden?</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>%1 cannot be accessed.</source>
        <translation>Auf %1 kann nicht zugegriffen werden.</translation>
    </message>
    <message>
        <source>An error occurred while reading %1.</source>
        <translation>Beim Lesen von %1 ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>An error occurred while writing %1.</source>
        <translation>Beim Schreiben von %1 ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>An unexpected end of file was encountered while reading %1.</source>
        <translation>Beim Lesen von %1 endete die Datei unerwartet.</translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation>Unerwartetes Dateiformat.</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2</source>
        <translation>%1 konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>%1 was damaged and only partly read. A copy of it was kept as %2.</source>
        <translation>%1 war beschädigt und wurde nur zum Teil gelesen. Eine Kopie davon wurde als %2 aufbewahrt.</translation>
    </message>
    <message>
        <source>%1 is not a regular file, so it was not read.</source>
        <translation>%1 ist keine gewöhnliche Datei und wurde daher nicht gelesen.</translation>
    </message>
    <message>
        <source>%1 is not a regular file, so it was not saved over.</source>
        <translation>%1 ist keine gewöhnliche Datei und wurde daher nicht überschrieben.</translation>
    </message>
    <message>
        <source>%1 was damaged and only partly read.</source>
        <translation>%1 war beschädigt und wurde nur zum Teil gelesen.</translation>
    </message>
    <message>
        <source>A copy of it was kept as %1.</source>
        <translation>Eine Kopie davon wurde als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>No copy of it could be kept: %1. It will not be saved over.</source>
        <translation>Es konnte keine Kopie davon aufbewahrt werden: %1. Die Datei wird nicht überschrieben.</translation>
    </message>
    <message>
        <source>It will not be saved over, so that nothing it holds is lost.</source>
        <translation>Die Datei wird nicht überschrieben, damit nichts von ihrem Inhalt verloren geht.</translation>
    </message>
    <message>
        <source>It was left as it is.</source>
        <translation>Die Datei wurde unverändert gelassen.</translation>
    </message>
    <message>
        <source>%1 was not saved, so that what it holds is not lost: it could not be read whole when it was loaded, and no copy of it was kept.</source>
        <translation>%1 wurde nicht gespeichert, damit ihr Inhalt nicht verloren geht: Die Datei konnte beim Laden nicht vollständig gelesen werden, und es wurde keine Kopie davon aufbewahrt.</translation>
    </message>
    <message>
        <source>Orlenta is running!</source>
        <translation>Orlenta läuft bereits!</translation>
    </message>
    <message>
        <source>This desktop has no notification area, so Orlenta shows no tray icon. Use the clock window instead: double-click it to open the calendar, right-click it for the menu.</source>
        <translation>Diese Arbeitsfläche hat keinen Benachrichtigungsbereich, daher zeigt Orlenta kein Symbol in der Kontrollleiste. Verwenden Sie stattdessen das Uhrfenster: Ein Doppelklick öffnet den Kalender, ein Rechtsklick das Menü.</translation>
    </message>
    <message>
        <source>About Orlenta</source>
        <translation>Über Orlenta</translation>
    </message>
    <message>
        <source>Orlenta %1

A reminder calendar for the Linux desktop.

Licensed under the GNU General Public License, version 3 or later.</source>
        <translation>Orlenta %1

Ein Erinnerungskalender für den Linux-Desktop.

Lizenziert unter der GNU General Public License, Version 3 oder später.</translation>
    </message>
    <message>
        <source>New Event</source>
        <translation>Neuer Termin</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Anpassen...</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Option...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;Help...</source>
        <translation>&amp;Hilfe...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Über...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Snooze</source>
        <translation>&amp;Später</translation>
    </message>
    <message>
        <source>Dele&amp;te</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>A&amp;ccept</source>
        <translation>&amp;Erledigt</translation>
    </message>
    <message>
        <source>At </source>
        <translation>Um </translation>
    </message>
    <message>
        <source>%1 is larger than 1 MB, so it was not read: Orlenta uses its default settings.</source>
        <translation>%1 ist größer als 1 MB und wurde daher nicht gelesen: Orlenta verwendet seine Standardeinstellungen.</translation>
    </message>
    <message>
        <source>%1 is not a regular file, so it was not read: Orlenta uses its default settings and does not save over it.</source>
        <translation>%1 ist keine gewöhnliche Datei und wurde daher nicht gelesen: Orlenta verwendet seine Standardeinstellungen und überschreibt die Datei nicht.</translation>
    </message>
    <message>
        <source>The data folder %1 is in use by %2, so Orlenta cannot start now. Try again in a moment.</source>
        <translation>Der Datenordner %1 wird von %2 benutzt, daher kann Orlenta jetzt nicht starten. Versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>The data folder %1 cannot be written to, so Orlenta cannot keep the changes you make: they are lost when it ends.</source>
        <translation>In den Datenordner %1 kann nicht geschrieben werden, daher kann Orlenta Ihre Änderungen nicht behalten: Sie gehen verloren, wenn das Programm endet.</translation>
    </message>
    <message>
        <source>%1

If Orlenta ends now, the changes since the last save are lost. Retry the save, or Cancel to keep Orlenta running.</source>
        <translation>%1

Wenn Orlenta jetzt endet, gehen die Änderungen seit dem letzten Speichern verloren. Wiederholen Sie das Speichern, oder wählen Sie Abbrechen, damit Orlenta weiterläuft.</translation>
    </message>
    <message>
        <source>Create a new event of the first type
New</source>
        <translation>Einen neuen Termin der ersten Terminart anlegen
Neu</translation>
    </message>
    <message>
        <source>Delete the selected events
Delete</source>
        <translation>Die gewählten Termine löschen
Löschen</translation>
    </message>
    <message>
        <source>Change the selected event
Modify</source>
        <translation>Den gewählten Termin ändern
Ändern</translation>
    </message>
    <message>
        <source>Enable the selected events
Enable</source>
        <translation>Die gewählten Termine aktivieren
Aktivieren</translation>
    </message>
    <message>
        <source>Disable the selected events
Disable</source>
        <translation>Die gewählten Termine deaktivieren
Deaktivieren</translation>
    </message>
    <message>
        <source>List all events
All</source>
        <translation>Alle Termine auflisten
Alle</translation>
    </message>
    <message>
        <source>Change the options
Options</source>
        <translation>Die Einstellungen ändern
Einstellungen</translation>
    </message>
    <message>
        <source>Show the program&apos;s name and version
About</source>
        <translation>Name und Version des Programms anzeigen
Über</translation>
    </message>
    <message>
        <source>Accept the selected events: done until their next occurrence
Accept</source>
        <translation>Die gewählten Termine als erledigt markieren, bis sie das nächste Mal anstehen
Erledigt</translation>
    </message>
    <message>
        <source>Close the calendar window
Close</source>
        <translation>Das Kalenderfenster schließen
Schließen</translation>
    </message>
    <message>
        <source>Show one day by the half hour
Daily</source>
        <translation>Einen Tag in halben Stunden zeigen
Tag</translation>
    </message>
    <message>
        <source>Show one week as a week planner
Weekly</source>
        <translation>Eine Woche als Wochenplaner zeigen
Woche</translation>
    </message>
    <message>
        <source>Week Day</source>
        <translation>Werktage</translation>
    </message>
    <message>
        <source>Show five weeks
Monthly</source>
        <translation>Fünf Wochen zeigen
Monat</translation>
    </message>
    <message>
        <source>Weekly</source>
        <comment>view name</comment>
        <translation>Woche</translation>
    </message>
    <message>
        <source>Monthly</source>
        <comment>view name</comment>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Show the working week, Monday to Friday
Weekday</source>
        <translation>Die Werktage von Montag bis Freitag zeigen
Mo–Fr</translation>
    </message>
    <message>
        <source>Daily</source>
        <comment>view name</comment>
        <translation>Tag</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Do you really want to delete the selected events?</source>
        <translation>Wollen Sie die gewählten Termine wirklich löschen?</translation>
    </message>
    <message>
        <source>Find
Find</source>
        <translation>Suchen
Suche</translation>
    </message>
    <message>
        <source>Print current View
Print</source>
        <translation>Die aktuelle Ansicht drucken
Drucken</translation>
    </message>
    <message>
        <source>Print Preview
Print Preview</source>
        <translation>Seitenansicht
Seitenansicht</translation>
    </message>
    <message>
        <source>Show a chosen date
Goto</source>
        <translation>Ein gewähltes Datum zeigen
Gehe zu</translation>
    </message>
    <message>
        <source>Export the events to a file
Export</source>
        <translation>Die Termine in eine Datei exportieren
Exportieren</translation>
    </message>
    <message>
        <source>Back up the calendar to a file
Backup</source>
        <translation>Den Kalender in einer Datei sichern
Sichern</translation>
    </message>
    <message>
        <source>Import the holidays of a holiday file
Import Holiday</source>
        <translation>Die Feiertage einer Feiertagsdatei importieren
Feiertage importieren</translation>
    </message>
    <message>
        <source>Import the events of an export file
Import Exp File</source>
        <translation>Die Termine einer Exportdatei importieren
Exportdatei importieren</translation>
    </message>
    <message>
        <source>Restore the calendar from a backup file
Restore</source>
        <translation>Den Kalender aus einer Sicherungsdatei wiederherstellen
Wiederherstellen</translation>
    </message>
    <message>
        <source>Import Tessivo 2.3 file
Import from Tessivo 2.3</source>
        <translation>Dateien von Tessivo 2.3 importieren
Aus Tessivo 2.3 importieren</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Open the help
Help</source>
        <translation>Die Hilfe öffnen
Hilfe</translation>
    </message>
    <message>
        <source>&amp;Event</source>
        <translation>&amp;Termin</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Modify...	Ctrl+M</source>
        <translation>&amp;Ändern...	Ctrl+M</translation>
    </message>
    <message>
        <source>&amp;Delete	Del</source>
        <translation>&amp;Löschen	Del</translation>
    </message>
    <message>
        <source>&amp;Accept	Ctrl+A</source>
        <translation>&amp;Erledigt	Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Enable	Ctrl+E</source>
        <translation>&amp;Aktivieren	Ctrl+E</translation>
    </message>
    <message>
        <source>Di&amp;sable	Ctrl+D</source>
        <translation>&amp;Deaktivieren	Ctrl+D</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>Dr&amp;ucken...	Ctrl+P</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...	Ctrl+V</source>
        <translation>Sei&amp;tenansicht...	Ctrl+V</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Import &amp;Holiday...</source>
        <translation>&amp;Feiertage...</translation>
    </message>
    <message>
        <source>&amp;Import Exp File...</source>
        <translation>&amp;Exportdatei...</translation>
    </message>
    <message>
        <source>Import from Tessivo 2.3...</source>
        <translation>Aus Tessivo 2.3...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
    </message>
    <message>
        <source>&amp;Backup...</source>
        <translation>Si&amp;chern...</translation>
    </message>
    <message>
        <source>&amp;Restore...</source>
        <translation>&amp;Wiederherstellen...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Daily	Alt+D</source>
        <translation>&amp;Tag	Alt+D</translation>
    </message>
    <message>
        <source>W&amp;eek Day	Alt+E</source>
        <translation>Wer&amp;ktage	Alt+E</translation>
    </message>
    <message>
        <source>&amp;Weekly	Alt+W</source>
        <translation>&amp;Woche	Alt+W</translation>
    </message>
    <message>
        <source>&amp;Monthly	Alt+M</source>
        <translation>&amp;Monat	Alt+M</translation>
    </message>
    <message>
        <source>&amp;All Events	Alt+A</source>
        <translation>A&amp;lle Termine	Alt+A</translation>
    </message>
    <message>
        <source>&amp;Find	F3</source>
        <translation>&amp;Suchen	F3</translation>
    </message>
    <message>
        <source>Goto &amp;Today	Ctrl+T</source>
        <translation>Gehe zu &amp;heute	Ctrl+T</translation>
    </message>
    <message>
        <source>Goto T&amp;his Day	Ctrl+I</source>
        <translation>Gehe zu &amp;diesem Tag	Ctrl+I</translation>
    </message>
    <message>
        <source>Goto ...	Ctrl+G</source>
        <translation>Gehe zu ...	Ctrl+G</translation>
    </message>
    <message>
        <source>&amp;Tool</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Options...	Ctrl+O</source>
        <translation>&amp;Einstellungen...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help...	F1</source>
        <translation>&amp;Hilfe...	F1</translation>
    </message>
    <message>
        <source>&amp;Modify...</source>
        <translation>&amp;Ändern...</translation>
    </message>
    <message>
        <source>D&amp;elete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation>&amp;Erledigt</translation>
    </message>
    <message>
        <source>&amp;Enable</source>
        <translation>&amp;Aktivieren</translation>
    </message>
    <message>
        <source>&amp;Disable</source>
        <translation>&amp;Deaktivieren</translation>
    </message>
    <message>
        <source>Goto &amp;Today</source>
        <translation>Gehe zu &amp;heute</translation>
    </message>
    <message>
        <source>Goto T&amp;his Day</source>
        <translation>Gehe zu diesem &amp;Tag</translation>
    </message>
    <message>
        <source>Goto ...</source>
        <translation>Gehe zu ...</translation>
    </message>
    <message>
        <source>Show today in the shown view
Goto Today</source>
        <translation>Den heutigen Tag in der gezeigten Ansicht zeigen
Heute</translation>
    </message>
    <message>
        <source>Show the selected day in the Daily view
Goto This Day</source>
        <translation>Den gewählten Tag in der Tagesansicht zeigen
Dieser Tag</translation>
    </message>
    <message>
        <source>+%1 more</source>
        <translation>+%1 weitere</translation>
    </message>
    <message>
        <source>+%1</source>
        <translation>+%1</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Name cannot be empty!</source>
        <translation>Der Name darf nicht leer sein!</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Some months has less than %d days. The last day will be used</source>
        <translation>Manche Monate haben weniger als %d Tage. Dann wird der letzte Tag verwendet</translation>
    </message>
    <message>
        <source>Invalid time</source>
        <translation>Ungültige Zeit</translation>
    </message>
    <message>
        <source>This event occurs in the past, do you want to continue?</source>
        <translation>Dieser Termin liegt in der Vergangenheit. Wollen Sie fortfahren?</translation>
    </message>
    <message>
        <source>Set Recurrence</source>
        <translation>Wiederholung festlegen</translation>
    </message>
    <message>
        <source>Event Time</source>
        <translation>Terminzeit</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Recurrence Pattern</source>
        <translation>Wiederholungsmuster</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>Ends On</source>
        <translation>Endet am</translation>
    </message>
    <message>
        <source>&amp;Remove Recurrence</source>
        <translation>Wiederholung &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Week(s)</source>
        <translation>Woche(n)</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>of every</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat(e)</translation>
    </message>
    <message>
        <source>The</source>
        <translation>Am</translation>
    </message>
    <message>
        <source>of</source>
        <translation>im</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>Fourth</source>
        <translation>Vierten</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <source>Every</source>
        <comment>yearly: every &lt;month&gt; &lt;day&gt;</comment>
        <translation>Jedes Jahr am</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Notiz:</translation>
    </message>
    <message>
        <source>Remind Before</source>
        <translation>Vorwarnzeit</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Klang</translation>
    </message>
    <message>
        <source>Recurrence</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Set Recurrence...</source>
        <translation>Wiederholung...</translation>
    </message>
    <message>
        <source>Set Sound...</source>
        <translation>Klang...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Event Type</source>
        <translation>Terminart</translation>
    </message>
    <message>
        <source>Time of Day</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Delete Events</source>
        <translation>Termine löschen</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Ja &amp;für alle</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Select Date</source>
        <translation>Datum wählen</translation>
    </message>
    <message>
        <source>Set Sound</source>
        <translation>Klang festlegen</translation>
    </message>
    <message>
        <source>Select sound file</source>
        <translation>Klangdatei wählen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>&lt;No Sound&gt;</source>
        <translation>&lt;Kein Klang&gt;</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>Andere...</translation>
    </message>
    <message>
        <source> Day(s) </source>
        <translation> Tag(e) </translation>
    </message>
    <message>
        <source>Invalid Tessivo 2.3 File.</source>
        <translation>Ungültige Datei von Tessivo 2.3.</translation>
    </message>
    <message>
        <source>Invalid Export File!</source>
        <translation>Ungültige Exportdatei!</translation>
    </message>
    <message>
        <source>Invalid Backup File!</source>
        <translation>Ungültige Sicherungsdatei!</translation>
    </message>
    <message>
        <source>Restoring from a backup file will delete all events and event type you currently have, 
which will be replaced by those in backup file. 

Do you want to continue?</source>
        <translation>Beim Wiederherstellen aus einer Sicherungsdatei werden alle Ihre jetzigen Termine und Terminarten gelöscht 
und durch die der Sicherungsdatei ersetzt. 

Wollen Sie fortfahren?</translation>
    </message>
    <message>
        <source>Import Event</source>
        <translation>Termine importieren</translation>
    </message>
    <message>
        <source>Import Event Type</source>
        <translation>Terminarten importieren</translation>
    </message>
    <message>
        <source>Select the content</source>
        <translation>Inhalt wählen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Choose Tessivo 2.3 Installation Folder</source>
        <translation>Installationsordner von Tessivo 2.3 wählen</translation>
    </message>
    <message>
        <source>Export Files (*.bak)</source>
        <translation>Sicherungsdateien (*.bak)</translation>
    </message>
    <message>
        <source>Export Files (*.exp)</source>
        <translation>Exportdateien (*.exp)</translation>
    </message>
    <message>
        <source>Holiday Files (*.hdy)</source>
        <translation>Feiertagsdateien (*.hdy)</translation>
    </message>
    <message>
        <source>Write every event to an iCalendar file for other calendar programs
Export to iCalendar</source>
        <translation>Alle Termine für andere Kalenderprogramme in eine iCalendar-Datei schreiben
Als iCalendar exportieren</translation>
    </message>
    <message>
        <source>Add the events of an iCalendar file from another calendar program
iCalendar File</source>
        <translation>Die Termine einer iCalendar-Datei aus einem anderen Kalenderprogramm hinzufügen
iCalendar-Datei</translation>
    </message>
    <message>
        <source>Export to iCalendar...</source>
        <translation>Als iCalendar exportieren...</translation>
    </message>
    <message>
        <source>iCalendar File...</source>
        <translation>iCalendar-Datei...</translation>
    </message>
    <message>
        <source>iCalendar Files (*.ics)</source>
        <translation>iCalendar-Dateien (*.ics)</translation>
    </message>
    <message>
        <source>%1 is not an iCalendar file, so nothing was imported.</source>
        <translation>%1 ist keine iCalendar-Datei, daher wurde nichts importiert.</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>%d day,%d hour,%d min</source>
        <translation>%d T.,%d Std.,%d Min.</translation>
    </message>
    <message>
        <source>%d day,%d hour</source>
        <translation>%d T.,%d Std.</translation>
    </message>
    <message>
        <source>%d day,%d min</source>
        <translation>%d T.,%d Min.</translation>
    </message>
    <message>
        <source>%d hour,%d min</source>
        <translation>%d Std.,%d Min.</translation>
    </message>
    <message>
        <source>%d day</source>
        <translation>%d T.</translation>
    </message>
    <message>
        <source>%d hour</source>
        <translation>%d Std.</translation>
    </message>
    <message>
        <source>%d min</source>
        <translation>%d Min.</translation>
    </message>
    <message>
        <source>Events List</source>
        <translation>Terminliste</translation>
    </message>
    <message>
        <source>%d/%d</source>
        <translation>%d/%d</translation>
    </message>
    <message>
        <source>Orlenta - Preview</source>
        <translation>Orlenta - Seitenansicht</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Case Sensitive</source>
        <translation>Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>%a, %b %d</source>
        <translation>%a, %d. %b</translation>
    </message>
    <message>
        <source>%b %d</source>
        <translation>%d. %b</translation>
    </message>
    <message>
        <source>%B %d</source>
        <translation>%d. %B</translation>
    </message>
    <message>
        <source>&amp;Quick Add</source>
        <translation>&amp;Schnell hinzufügen</translation>
    </message>
    <message>
        <source>Quick add, e.g. Lunch with the team tomorrow 1pm for 1h</source>
        <translation>Schnell hinzufügen (auf Englisch), z. B. Lunch with the team tomorrow 1pm for 1h</translation>
    </message>
    <message>
        <source>Type an event in a few English words and press Enter to add it (Ctrl+L)</source>
        <translation>Einen Termin in ein paar englischen Wörtern eingeben und mit der Eingabetaste hinzufügen (Strg+L)</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>%a %-d %b %Y</source>
        <translation>%a %-d. %b %Y</translation>
    </message>
    <message>
        <source>%1 %2–%3</source>
        <translation>%1 %2–%3</translation>
    </message>
    <message>
        <source>%1 %2 – %3 %4</source>
        <translation>%1 %2 – %3 %4</translation>
    </message>
    <message>
        <source>reminder %1 before</source>
        <translation>Erinnerung %1 vorher</translation>
    </message>
    <message>
        <source>Do you really want to remove this event type?</source>
        <translation>Wollen Sie diese Terminart wirklich entfernen?</translation>
    </message>
    <message>
        <source>O, I have noting to do today!</source>
        <translation>Oh, heute habe ich nichts zu tun!</translation>
    </message>
    <message>
        <source>Coming Events</source>
        <translation>Anstehende Termine</translation>
    </message>
    <message>
        <source>Custmize Event Types</source>
        <translation>Terminarten anpassen</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Creat an event type</source>
        <translation>Terminart anlegen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>Schri&amp;ft...</translation>
    </message>
    <message>
        <source>&amp;Icon...</source>
        <translation>&amp;Symbol...</translation>
    </message>
    <message>
        <source>S&amp;ound</source>
        <translation>&amp;Klang</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Se&amp;t...</source>
        <translation>Fes&amp;tlegen...</translation>
    </message>
    <message>
        <source>Select Icon</source>
        <translation>Symbol wählen</translation>
    </message>
    <message>
        <source>Use the start</source>
        <translation>Beginn übernehmen</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Weiteres</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>Show Clock Window</source>
        <translation>Uhrfenster zeigen</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Set...</source>
        <translation>Festlegen...</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Schrift...</translation>
    </message>
    <message>
        <source>Text Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Sound on sharp hour</source>
        <translation>Klang zur vollen Stunde</translation>
    </message>
    <message>
        <source>Sound on half hour</source>
        <translation>Klang zur halben Stunde</translation>
    </message>
    <message>
        <source>&amp;Load program on startup</source>
        <translation>Programm beim &amp;Anmelden starten</translation>
    </message>
    <message>
        <source>Reminder window always on top</source>
        <translation>Erinnerungsfenster immer im Vordergrund</translation>
    </message>
    <message>
        <source>Office Hour</source>
        <translation>Bürozeit</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Also show reminders as desktop notifications</source>
        <translation>Erinnerungen auch als Desktop-Benachrichtigungen zeigen</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Zeitformat</translation>
    </message>
    <message>
        <source>15:31:23 - 21,Jan,2002</source>
        <translation>15:31:23 - 21,Jan,2002</translation>
    </message>
    <message>
        <source>15:31:23 - 21,1,2002</source>
        <translation>15:31:23 - 21,1,2002</translation>
    </message>
    <message>
        <source>15:31:23 - 21,January,2002</source>
        <translation>15:31:23 - 21,Januar,2002</translation>
    </message>
    <message>
        <source>15:31 - 21,Jan,2002</source>
        <translation>15:31 - 21,Jan,2002</translation>
    </message>
    <message>
        <source>15:31:23 - Jan,21,2002</source>
        <translation>15:31:23 - Jan,21,2002</translation>
    </message>
    <message>
        <source>15:31:23 - Jan,21</source>
        <translation>15:31:23 - Jan,21</translation>
    </message>
    <message>
        <source>15:31:23 - 1,21</source>
        <translation>15:31:23 - 1,21</translation>
    </message>
    <message>
        <source>15:31:23 -Monday- 21,1,2002</source>
        <translation>15:31:23 -Montag- 21,1,2002</translation>
    </message>
    <message>
        <source>15:31:23 -Mon- 21,1,2002</source>
        <translation>15:31:23 -Mo- 21,1,2002</translation>
    </message>
    <message>
        <source>Missed reminders</source>
        <translation>Verpasste Erinnerungen</translation>
    </message>
    <message>
        <source>Open Calendar</source>
        <translation>Kalender öffnen</translation>
    </message>
    <message>
        <source>Accept &amp;All</source>
        <translation>&amp;Alle erledigt</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>These reminders came while Orlenta was not running or the computer was asleep:</source>
        <translation>Diese Erinnerungen kamen, während Orlenta nicht lief oder der Rechner schlief:</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Termin</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Verpasst</translation>
    </message>
    <message>
        <source>Undo the last change to the events
Undo</source>
        <translation>Die letzte Änderung an den Terminen zurücknehmen
Rückgängig</translation>
    </message>
    <message>
        <source>Redo the change last undone
Redo</source>
        <translation>Die zuletzt zurückgenommene Änderung wiederholen
Wiederholen</translation>
    </message>
    <message>
        <source>Show the previous day, week or month
Previous</source>
        <translation>Den vorigen Tag, die vorige Woche oder den vorigen Monat zeigen
Zurück</translation>
    </message>
    <message>
        <source>Show the next day, week or month
Next</source>
        <translation>Den nächsten Tag, die nächste Woche oder den nächsten Monat zeigen
Vorwärts</translation>
    </message>
    <message>
        <source>Ed&amp;it</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Rückgängig	Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Shift+Z</source>
        <translation>&amp;Wiederholen	Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>&amp;Previous	Alt+Left</source>
        <translation>&amp;Zurück	Alt+Left</translation>
    </message>
    <message>
        <source>&amp;Next	Alt+Right</source>
        <translation>&amp;Vorwärts	Alt+Right</translation>
    </message>
    <message>
        <source>Deleted “%1” —</source>
        <translation>„%1“ gelöscht —</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Repeating Event</source>
        <translation>Wiederkehrender Termin</translation>
    </message>
    <message>
        <source>“%1” repeats. Which occurrences do you want to delete?</source>
        <translation>„%1“ wiederholt sich. Welche Termine wollen Sie löschen?</translation>
    </message>
    <message>
        <source>“%1” repeats. Which occurrences do you want to move?</source>
        <translation>„%1“ wiederholt sich. Welche Termine wollen Sie verschieben?</translation>
    </message>
    <message>
        <source>“%1” repeats. Which occurrences do you want to change?</source>
        <translation>„%1“ wiederholt sich. Welche Termine wollen Sie ändern?</translation>
    </message>
    <message>
        <source>This occurrence</source>
        <translation>Nur dieser Termin</translation>
    </message>
    <message>
        <source>This and later</source>
        <translation>Dieser und alle folgenden</translation>
    </message>
    <message>
        <source>The whole series</source>
        <translation>Die ganze Serie</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>Konten</translation>
    </message>
    <message>
        <source>Calendars synced:</source>
        <translation>Abgeglichene Kalender:</translation>
    </message>
    <message>
        <source>Calendar URL:</source>
        <translation>Kalender-URL:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>kept; type a new one to change it</source>
        <translation>gespeichert; zum Ändern ein neues eingeben</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Sync now</source>
        <translation>&amp;Jetzt abgleichen</translation>
    </message>
    <message>
        <source>Sync every (minutes, 0: only at start and after a change):</source>
        <translation>Abgleich alle (Minuten, 0: nur beim Start und nach einer Änderung):</translation>
    </message>
    <message>
        <source>Last sync: %1</source>
        <translation>Letzter Abgleich: %1</translation>
    </message>
    <message>
        <source>The desktop keyring is not available (no Secret Service on the session bus): a password cannot be kept, and is never stored in clear.</source>
        <translation>Der Schlüsselbund des Desktops ist nicht verfügbar (kein Secret Service auf dem Sitzungsbus): Ein Passwort kann nicht gespeichert werden und wird nie im Klartext abgelegt.</translation>
    </message>
    <message>
        <source>An account needs its URL, user and password.</source>
        <translation>Ein Konto braucht URL, Benutzer und Passwort.</translation>
    </message>
    <message>
        <source>Remove the account %1?

Its events stay in the calendar; what was synced with it is forgotten, and its password taken out of the keyring.</source>
        <translation>Das Konto %1 entfernen?

Seine Termine bleiben im Kalender; was mit ihm abgeglichen wurde, wird vergessen, und sein Passwort wird aus dem Schlüsselbund genommen.</translation>
    </message>
    <message>
        <source>The account could not be kept: %1</source>
        <translation>Das Konto konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>Abgleich läuft...</translation>
    </message>
    <message>
        <source>sent %1, received %2, deleted %3, conflicts %4</source>
        <translation>gesendet %1, empfangen %2, gelöscht %3, Konflikte %4</translation>
    </message>
    <message>
        <source>Sync failed: %1</source>
        <translation>Abgleich fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>the events file could not be saved</source>
        <translation>die Termindatei konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>the sync state could not be saved: %1</source>
        <translation>der Abgleichstand konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>not yet</source>
        <translation>noch keiner</translation>
    </message>
    <message>
        <source>Review the events that a sync kept in two versions
Conflicts</source>
        <translation>Die Termine prüfen, die ein Abgleich in zwei Fassungen behalten hat
Konflikte</translation>
    </message>
    <message>
        <source>C&amp;onflicts...</source>
        <translation>Kon&amp;flikte...</translation>
    </message>
    <message>
        <source>Conflicts</source>
        <translation>Konflikte</translation>
    </message>
    <message>
        <source>The same event was changed here and on the server. Both versions were kept: the server&apos;s on the event, this computer&apos;s as a copy. Keep one of them, or both.</source>
        <translation>Derselbe Termin wurde hier und auf dem Server geändert. Beide Fassungen wurden behalten: die des Servers im Termin, die dieses Computers als Kopie. Behalten Sie eine davon oder beide.</translation>
    </message>
    <message>
        <source>Conflict copy (this computer)</source>
        <translation>Konfliktkopie (dieser Computer)</translation>
    </message>
    <message>
        <source>Original (the server&apos;s)</source>
        <translation>Original (vom Server)</translation>
    </message>
    <message>
        <source>Keep the &amp;copy</source>
        <translation>&amp;Kopie behalten</translation>
    </message>
    <message>
        <source>Keep the &amp;original</source>
        <translation>&amp;Original behalten</translation>
    </message>
    <message>
        <source>Keep &amp;both</source>
        <translation>&amp;Beide behalten</translation>
    </message>
    <message>
        <source>No conflicts to review.</source>
        <translation>Keine Konflikte zu prüfen.</translation>
    </message>
    <message>
        <source>(deleted)</source>
        <translation>(gelöscht)</translation>
    </message>
    <message>
        <source>New conflict: %1 (View &gt; Conflicts...)</source>
        <translation>Neuer Konflikt: %1 (Ansicht &gt; Konflikte...)</translation>
    </message>
    <message>
        <source>%1 new conflicts (View &gt; Conflicts...)</source>
        <translation>%1 neue Konflikte (Ansicht &gt; Konflikte...)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
</TS>
