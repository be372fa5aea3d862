<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Crédits</translation>
    </message>
    <message>
        <source>The Gloomglass developers</source>
        <translation>Les développeurs de Gloomglass</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The program icon was drawn for Gloomglass by its developers. Gloomglass and its icon are published under the MIT licence (https://opensource.org/licenses/MIT).</source>
        <translation>L&apos;icône du programme a été dessinée pour Gloomglass par ses développeurs. Gloomglass et son icône sont publiés sous licence MIT (https://opensource.org/licenses/MIT).</translation>
    </message>
    <message>
        <source>Gloomglass is built with Qt 6 (https://www.qt.io/), used under the GNU Lesser General Public License version 3 (https://www.gnu.org/licenses/lgpl-3.0.html).</source>
        <translation>Gloomglass est construit avec Qt 6 (https://www.qt.io/), utilisé selon les termes de la licence publique générale limitée GNU, version 3 (https://www.gnu.org/licenses/lgpl-3.0.html).</translation>
    </message>
    <message>
        <source>The tool bar pictures come from the desktop&apos;s icon theme; where the desktop has none, Gloomglass draws its own.</source>
        <translation>Les images de la barre d&apos;outils proviennent du thème d&apos;icônes du bureau ; lorsque le bureau n&apos;en fournit pas, Gloomglass dessine les siennes.</translation>
    </message>
    <message>
        <source>Saving to GIF is made possible by the giflib library (https://sourceforge.net/projects/giflib/), published under the MIT licence (https://opensource.org/licenses/MIT).</source>
        <translation>L&apos;enregistrement au format GIF est rendu possible par la bibliothèque giflib (https://sourceforge.net/projects/giflib/), publiée sous licence MIT (https://opensource.org/licenses/MIT).</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>CoreTexts</name>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutre</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Impenetrable Rock</source>
        <translation>Roche impénétrable</translation>
    </message>
    <message>
        <source>Gold Seam</source>
        <translation>Filon d&apos;or</translation>
    </message>
    <message>
        <source>Gem Seam</source>
        <translation>Filon de gemmes</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Terre</translation>
    </message>
    <message>
        <source>Reinforced Wall</source>
        <translation>Mur renforcé</translation>
    </message>
    <message>
        <source>Room Wall</source>
        <translation>Mur de salle</translation>
    </message>
    <message>
        <source>Damaged Wall</source>
        <translation>Mur endommagé</translation>
    </message>
    <message>
        <source>Lava</source>
        <translation>Lave</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Eau</translation>
    </message>
    <message>
        <source>Dirt Path</source>
        <translation>Chemin de terre</translation>
    </message>
    <message>
        <source>Claimed Path</source>
        <translation>Chemin revendiqué</translation>
    </message>
    <message>
        <source>Purple Path</source>
        <translation>Chemin violet</translation>
    </message>
    <message>
        <source>Treasure Room</source>
        <translation>Salle au trésor</translation>
    </message>
    <message>
        <source>Lair</source>
        <translation>Antre</translation>
    </message>
    <message>
        <source>Hatchery</source>
        <translation>Couvoir</translation>
    </message>
    <message>
        <source>Training Room</source>
        <translation>Salle d&apos;entraînement</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
    <message>
        <source>Bridge</source>
        <translation>Pont</translation>
    </message>
    <message>
        <source>Guard Post</source>
        <translation>Poste de garde</translation>
    </message>
    <message>
        <source>Workshop</source>
        <translation>Atelier</translation>
    </message>
    <message>
        <source>Prison</source>
        <translation>Prison</translation>
    </message>
    <message>
        <source>Torture Chamber</source>
        <translation>Salle de torture</translation>
    </message>
    <message>
        <source>Temple</source>
        <translation>Temple</translation>
    </message>
    <message>
        <source>Barracks</source>
        <translation>Caserne</translation>
    </message>
    <message>
        <source>Graveyard</source>
        <translation>Cimetière</translation>
    </message>
    <message>
        <source>Scavenger Room</source>
        <translation>Salle des charognards</translation>
    </message>
    <message>
        <source>Portal</source>
        <translation>Portail</translation>
    </message>
    <message>
        <source>Dungeon Heart</source>
        <translation>Cœur du donjon</translation>
    </message>
    <message>
        <source>Wooden Door</source>
        <translation>Porte en bois</translation>
    </message>
    <message>
        <source>Braced Door</source>
        <translation>Porte renforcée</translation>
    </message>
    <message>
        <source>Iron Door</source>
        <translation>Porte en fer</translation>
    </message>
    <message>
        <source>Magic Door</source>
        <translation>Porte magique</translation>
    </message>
    <message>
        <source>Slab 50</source>
        <translation>Dalle 50</translation>
    </message>
    <message>
        <source>Secret Door</source>
        <translation>Porte secrète</translation>
    </message>
    <message>
        <source>Bedrock</source>
        <translation>Roche mère</translation>
    </message>
    <message>
        <source>Midas Door</source>
        <translation>Porte de Midas</translation>
    </message>
    <message>
        <source>Dense Gold Seam</source>
        <translation>Filon d&apos;or dense</translation>
    </message>
    <message>
        <source>Hero Gate</source>
        <translation>Porte des héros</translation>
    </message>
    <message>
        <source>Hero Gate %1</source>
        <translation>Porte des héros %1</translation>
    </message>
    <message>
        <source>Special Box</source>
        <translation>Boîte spéciale</translation>
    </message>
    <message>
        <source>Special Box: %1</source>
        <translation>Boîte spéciale : %1</translation>
    </message>
    <message>
        <source>Spell Book</source>
        <translation>Livre de sort</translation>
    </message>
    <message>
        <source>Workshop Box</source>
        <translation>Caisse d&apos;atelier</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, level %2 (%3)</source>
        <translation>%1, niveau %2 (%3)</translation>
    </message>
    <message>
        <source>%1, locked (%2)</source>
        <translation>%1, verrouillée (%2)</translation>
    </message>
    <message>
        <source>%1, kind %2 (%3)</source>
        <translation>%1, type %2 (%3)</translation>
    </message>
    <message>
        <source>Action Point %1</source>
        <translation>Point d&apos;action %1</translation>
    </message>
    <message>
        <source>Object %1</source>
        <translation>Objet %1</translation>
    </message>
    <message>
        <source>Creature %1</source>
        <translation>Créature %1</translation>
    </message>
    <message>
        <source>Trap %1</source>
        <translation>Piège %1</translation>
    </message>
    <message>
        <source>Door %1</source>
        <translation>Porte %1</translation>
    </message>
    <message>
        <source>Thing of class %1</source>
        <translation>Chose de classe %1</translation>
    </message>
    <message>
        <source>Unknown thing</source>
        <translation>Chose inconnue</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Magicien</translation>
    </message>
    <message>
        <source>Barbarian</source>
        <translation>Barbare</translation>
    </message>
    <message>
        <source>Archer</source>
        <translation>Archer</translation>
    </message>
    <message>
        <source>Monk</source>
        <translation>Moine</translation>
    </message>
    <message>
        <source>Dwarf</source>
        <translation>Nain</translation>
    </message>
    <message>
        <source>Knight</source>
        <translation>Chevalier</translation>
    </message>
    <message>
        <source>Avatar</source>
        <translation>Avatar</translation>
    </message>
    <message>
        <source>Tunneller</source>
        <translation>Tunnelier</translation>
    </message>
    <message>
        <source>Witch</source>
        <translation>Sorcière</translation>
    </message>
    <message>
        <source>Giant</source>
        <translation>Géant</translation>
    </message>
    <message>
        <source>Fairy</source>
        <translation>Fée</translation>
    </message>
    <message>
        <source>Thief</source>
        <translation>Voleur</translation>
    </message>
    <message>
        <source>Samurai</source>
        <translation>Samouraï</translation>
    </message>
    <message>
        <source>Horned Reaper</source>
        <translation>Faucheur cornu</translation>
    </message>
    <message>
        <source>Skeleton</source>
        <translation>Squelette</translation>
    </message>
    <message>
        <source>Troll</source>
        <translation>Troll</translation>
    </message>
    <message>
        <source>Dragon</source>
        <translation>Dragon</translation>
    </message>
    <message>
        <source>Demon Spawn</source>
        <translation>Rejeton démoniaque</translation>
    </message>
    <message>
        <source>Fly</source>
        <translation>Mouche</translation>
    </message>
    <message>
        <source>Dark Mistress</source>
        <translation>Maîtresse noire</translation>
    </message>
    <message>
        <source>Warlock</source>
        <translation>Sorcier</translation>
    </message>
    <message>
        <source>Bile Demon</source>
        <translation>Démon biliaire</translation>
    </message>
    <message>
        <source>Imp</source>
        <translation>Diablotin</translation>
    </message>
    <message>
        <source>Beetle</source>
        <translation>Scarabée</translation>
    </message>
    <message>
        <source>Vampire</source>
        <translation>Vampire</translation>
    </message>
    <message>
        <source>Spider</source>
        <translation>Araignée</translation>
    </message>
    <message>
        <source>Hell Hound</source>
        <translation>Chien de l&apos;enfer</translation>
    </message>
    <message>
        <source>Ghost</source>
        <translation>Fantôme</translation>
    </message>
    <message>
        <source>Tentacle</source>
        <translation>Tentacule</translation>
    </message>
    <message>
        <source>Orc</source>
        <translation>Orque</translation>
    </message>
    <message>
        <source>Floating Spirit</source>
        <translation>Esprit flottant</translation>
    </message>
    <message>
        <source>Time Mage</source>
        <translation>Mage du temps</translation>
    </message>
    <message>
        <source>Druid</source>
        <translation>Druide</translation>
    </message>
    <message>
        <source>Bird</source>
        <translation>Oiseau</translation>
    </message>
    <message>
        <source>Maiden</source>
        <translation>Demoiselle</translation>
    </message>
    <message>
        <source>Spiderling</source>
        <translation>Araignée naine</translation>
    </message>
    <message>
        <source>Boulder Trap</source>
        <translation>Piège à rocher</translation>
    </message>
    <message>
        <source>Alarm Trap</source>
        <translation>Piège d&apos;alarme</translation>
    </message>
    <message>
        <source>Poison Gas Trap</source>
        <translation>Piège à gaz toxique</translation>
    </message>
    <message>
        <source>Lightning Trap</source>
        <translation>Piège à éclairs</translation>
    </message>
    <message>
        <source>Word of Power Trap</source>
        <translation>Piège du Mot de pouvoir</translation>
    </message>
    <message>
        <source>Lava Trap</source>
        <translation>Piège à lave</translation>
    </message>
    <message>
        <source>Demolition Trap</source>
        <translation>Piège de démolition</translation>
    </message>
    <message>
        <source>Sentry Trap</source>
        <translation>Piège sentinelle</translation>
    </message>
    <message>
        <source>Ballista Trap</source>
        <translation>Piège baliste</translation>
    </message>
    <message>
        <source>Reveal Map</source>
        <translation>Révéler la carte</translation>
    </message>
    <message>
        <source>Resurrect Creature</source>
        <translation>Ressusciter une créature</translation>
    </message>
    <message>
        <source>Transfer Creature</source>
        <translation>Transférer une créature</translation>
    </message>
    <message>
        <source>Steal Hero</source>
        <translation>Voler un héros</translation>
    </message>
    <message>
        <source>Multiply Creatures</source>
        <translation>Multiplier les créatures</translation>
    </message>
    <message>
        <source>Increase Level</source>
        <translation>Gagner un niveau</translation>
    </message>
    <message>
        <source>Make Safe</source>
        <translation>Sécuriser</translation>
    </message>
    <message>
        <source>Hidden World</source>
        <translation>Monde caché</translation>
    </message>
    <message>
        <source>Heal All</source>
        <translation>Tout soigner</translation>
    </message>
    <message>
        <source>Get Gold</source>
        <translation>Obtenir de l’or</translation>
    </message>
    <message>
        <source>Make Angry</source>
        <translation>Rendre furieux</translation>
    </message>
    <message>
        <source>Make Unsafe</source>
        <translation>Rendre vulnérable</translation>
    </message>
</context>
<context>
    <name>EmptyMapHint</name>
    <message>
        <source>Open a folder of levels, or drop a level file or a folder here.</source>
        <translation>Ouvrez un dossier de niveaux, ou déposez ici un fichier de niveau ou un dossier.</translation>
    </message>
    <message>
        <source>Open Folder…</source>
        <translation>Ouvrir un dossier…</translation>
    </message>
</context>
<context>
    <name>FactsText</name>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>Size: %1 x %2</source>
        <translation>Taille : %1 x %2</translation>
    </message>
    <message>
        <source>Compressed!</source>
        <translation>Compressé&#xa0;!</translation>
    </message>
    <message>
        <source>Keepers: %1</source>
        <translation>Gardiens : %1</translation>
    </message>
    <message>
        <source>Hero gates: %1</source>
        <translation>Portes des héros : %1</translation>
    </message>
    <message>
        <source>Creatures: %1</source>
        <translation>Créatures : %1</translation>
    </message>
    <message>
        <source>Special boxes: %1</source>
        <translation>Boîtes spéciales : %1</translation>
    </message>
    <message>
        <source>Gold slabs: %1, gem slabs: %2</source>
        <translation>Filons d&apos;or : %1, filons de gemmes : %2</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>Auteur : %1</translation>
    </message>
    <message>
        <source>Description: %1</source>
        <translation>Description : %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Date : %1</translation>
    </message>
    <message>
        <source>Kind: %1</source>
        <translation>Genre : %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Avertissement : %1</translation>
    </message>
    <message>
        <source>Special boxes: %1 (%2)</source>
        <translation>Boîtes spéciales : %1 (%2)</translation>
    </message>
</context>
<context>
    <name>GalleryExport</name>
    <message>
        <source>Export Gallery</source>
        <translation>Exporter une galerie</translation>
    </message>
    <message>
        <source>Writing the gallery…</source>
        <translation>Écriture de la galerie…</translation>
    </message>
    <message>
        <source>The gallery could not be written.</source>
        <translation>La galerie n&apos;a pas pu être écrite.</translation>
    </message>
    <message>
        <source>The gallery is written to %1.</source>
        <translation>La galerie est écrite dans %1.</translation>
    </message>
    <message>
        <source>Levels that could not be read: %1. The page says why.</source>
        <translation>Niveaux illisibles&#xa0;: %1. La page dit pourquoi.</translation>
    </message>
</context>
<context>
    <name>KeyboardShortcutsDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Touches</translation>
    </message>
</context>
<context>
    <name>LegendPanel</name>
    <message>
        <source>Dungeon heart</source>
        <translation>Cœur du donjon</translation>
    </message>
    <message>
        <source>Hero gate</source>
        <translation>Portail des héros</translation>
    </message>
    <message>
        <source>Creature</source>
        <translation>Créature</translation>
    </message>
    <message>
        <source>Trap</source>
        <translation>Piège</translation>
    </message>
    <message>
        <source>Special box</source>
        <translation>Boîte spéciale</translation>
    </message>
    <message>
        <source>Spell book</source>
        <translation>Livre de sort</translation>
    </message>
    <message>
        <source>Workshop crate</source>
        <translation>Caisse d’atelier</translation>
    </message>
    <message>
        <source>Action point</source>
        <translation>Point d’action</translation>
    </message>
    <message>
        <source>Custom box</source>
        <translation>Boîte personnalisée</translation>
    </message>
    <message>
        <source>Unknown thing</source>
        <translation>Chose inconnue</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Légende</translation>
    </message>
</context>
<context>
    <name>LevelList</name>
    <message>
        <source>Unknown name</source>
        <translation>Nom inconnu</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Parties: %1 (heroes: %2)</source>
        <translation>Groupes&#xa0;: %1 (héros&#xa0;: %2)</translation>
    </message>
    <message>
        <source>AP %1</source>
        <translation>PA %1</translation>
    </message>
    <message>
        <source>Gate %1</source>
        <translation>Portail %1</translation>
    </message>
    <message>
        <source>Dungeon Keeper level</source>
        <translation>Niveau de Dungeon Keeper</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir un dossier</translation>
    </message>
    <message>
        <source>Set Game Directory</source>
        <translation>Choisir le dossier du jeu</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Tout enregistrer</translation>
    </message>
    <message>
        <source>Save Selected Maps</source>
        <translation>Enregistrer les cartes sélectionnées</translation>
    </message>
    <message>
        <source>Export Gallery</source>
        <translation>Exporter une galerie</translation>
    </message>
    <message>
        <source>Unable to detect language, because keeperfx.cfg cannot be found.</source>
        <translation>Impossible de détecter la langue, car le fichier keeperfx.cfg est introuvable.</translation>
    </message>
    <message>
        <source>Compressed!</source>
        <translation>Compressé&#xa0;!</translation>
    </message>
    <message>
        <source>Unknown (kind %1)</source>
        <translation>Inconnu (type %1)</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>Set Game Directory…</source>
        <translation>Définir le dossier du jeu…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>There are no levels (.slb files) in &quot;%1&quot;.</source>
        <translation>Il n’y a aucun niveau (fichier .slb) dans « %1 ».</translation>
    </message>
    <message>
        <source>Archives</source>
        <translation>Archives</translation>
    </message>
    <message>
        <source>Open Archive</source>
        <translation>Ouvrir une archive</translation>
    </message>
    <message>
        <source>Not all of %1 could be read:</source>
        <translation>%1 n’a pas pu être lue en entier :</translation>
    </message>
    <message>
        <source>%1 holds no level files.</source>
        <translation>%1 ne contient aucun fichier de niveau.</translation>
    </message>
    <message>
        <source>Level folders in %1:</source>
        <translation>Dossiers de niveaux dans %1 :</translation>
    </message>
    <message>
        <source>The level &quot;%1&quot; was deleted or moved away.</source>
        <translation>Le niveau « %1 » a été supprimé ou déplacé.</translation>
    </message>
    <message>
        <source>Zoom %1x</source>
        <translation>Zoom %1x</translation>
    </message>
    <message>
        <source>Seen by %1</source>
        <translation>Vu par %1</translation>
    </message>
</context>
<context>
    <name>MapSaving</name>
    <message>
        <source>Graphics Interchange Format (*.gif)</source>
        <translation>Image GIF (*.gif)</translation>
    </message>
    <message>
        <source>Portable Network Graphic (*.png)</source>
        <translation>Image PNG (*.png)</translation>
    </message>
    <message>
        <source>Joint Picture Expert Group (*.jpeg;*.jpg;*.jpe;*.jfif)</source>
        <translation>Image JPEG (*.jpeg;*.jpg;*.jpe;*.jfif)</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Image bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>WebP (*.webp)</source>
        <translation>Image WebP (*.webp)</translation>
    </message>
    <message>
        <source>Overwrite file &quot;%1&quot;?</source>
        <translation>Écraser le fichier «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>The level &quot;%1&quot; could not be saved as &quot;%2&quot;; the levels after it were not saved.</source>
        <translation>Le niveau «&#xa0;%1&#xa0;» n&apos;a pas pu être enregistré sous «&#xa0;%2&#xa0;»&#xa0;; les niveaux suivants n&apos;ont pas été enregistrés.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Nothing was saved to &quot;%1&quot;: the file name needs one of the extensions .bmp, .png, .jpg, .jpeg, .jpe, .jfif, .gif or .webp.</source>
        <translation>Rien n&apos;a été enregistré dans «&#xa0;%1&#xa0;»&#xa0;: le nom du fichier doit avoir l&apos;une des extensions .bmp, .png, .jpg, .jpeg, .jpe, .jfif, .gif ou .webp.</translation>
    </message>
    <message>
        <source>Saving maps…</source>
        <translation>Enregistrement des cartes…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Pictures written to &quot;%1&quot;: %2.</source>
        <translation>Images enregistrées dans « %1 » : %2.</translation>
    </message>
    <message>
        <source>Compressed levels skipped: %1.</source>
        <translation>Niveaux compressés ignorés : %1.</translation>
    </message>
    <message>
        <source>Existing pictures kept: %1.</source>
        <translation>Images existantes conservées : %1.</translation>
    </message>
    <message>
        <source>Failed: %1.</source>
        <translation>Échecs : %1.</translation>
    </message>
    <message>
        <source>Cancelled before the end.</source>
        <translation>Annulé avant la fin.</translation>
    </message>
</context>
<context>
    <name>PackOverview</name>
    <message>
        <source>Filter by name</source>
        <translation>Filtrer par nom</translation>
    </message>
    <message>
        <source>Thumbnail size</source>
        <translation>Taille des vignettes</translation>
    </message>
</context>
<context>
    <name>PinnedReadoutPanel</name>
    <message>
        <source>Pinned Slab</source>
        <translation>Dalle épinglée</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Détacher</translation>
    </message>
    <message>
        <source>Unpin the slab (Esc)</source>
        <translation>Détacher la dalle (Échap)</translation>
    </message>
</context>
<context>
    <name>PlayerFilterBox</name>
    <message>
        <source>Player filter</source>
        <translation>Filtre de joueur</translation>
    </message>
</context>
<context>
    <name>ScriptPanel</name>
    <message>
        <source>Script</source>
        <translation>Script du niveau</translation>
    </message>
    <message>
        <source>This level has no script.</source>
        <translation>Ce niveau n&apos;a pas de script.</translation>
    </message>
    <message>
        <source>Only a Lua script, which is not read.</source>
        <translation>Seulement un script Lua, qui n&apos;est pas lu.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Parties: %1 (heroes: %2)</source>
        <translation>Groupes&#xa0;: %1 (héros&#xa0;: %2)</translation>
    </message>
    <message>
        <source>Arrivals: %1</source>
        <translation>Arrivées&#xa0;: %1</translation>
    </message>
    <message>
        <source>Errors: %1, warnings: %2</source>
        <translation>Erreurs&#xa0;: %1, avertissements&#xa0;: %2</translation>
    </message>
    <message>
        <source>Its Lua script is not read.</source>
        <translation>Son script Lua n&apos;est pas lu.</translation>
    </message>
    <message>
        <source>error</source>
        <translation>erreur</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>avertissement</translation>
    </message>
    <message>
        <source>Line %1: %2: %3 [%4]</source>
        <translation>Ligne %1&#xa0;: %2&#xa0;: %3 [%4]</translation>
    </message>
</context>
<context>
    <name>ShownLevel</name>
    <message>
        <source>when %1 reaches action point %2</source>
        <translation>quand %1 atteint le point d&apos;action %2</translation>
    </message>
    <message>
        <source>%1 arrives (line %2)</source>
        <translation>%1 arrive (ligne %2)</translation>
    </message>
    <message>
        <source>at the start</source>
        <translation>au début</translation>
    </message>
</context>
<context>
    <name>ThumbnailModel</name>
    <message>
        <source>Script errors: %1</source>
        <translation>Erreurs de script&#xa0;: %1</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Compressé</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>Illisible</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>Gloomglass</source>
        <translation>Gloomglass</translation>
    </message>
    <message>
        <source>Open Levels…</source>
        <translation>Ouvrir des niveaux…</translation>
    </message>
    <message>
        <source>Open Folder…</source>
        <translation>Ouvrir un dossier…</translation>
    </message>
    <message>
        <source>Game Folder…</source>
        <translation>Dossier du jeu…</translation>
    </message>
    <message>
        <source>Game Archive…</source>
        <translation>Archive du jeu…</translation>
    </message>
    <message>
        <source>Drop level files, a folder or a .zip of a pack here, or open them with the buttons above.</source>
        <translation>Déposez ici des fichiers de niveaux, un dossier ou le .zip d’un pack, ou ouvrez-les avec les boutons ci-dessus.</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Niveaux</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Name language</source>
        <translation>Langue des noms</translation>
    </message>
    <message>
        <source>Auto Detect</source>
        <translation>Détection automatique</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Ordre</translation>
    </message>
    <message>
        <source>By File Name</source>
        <translation>Par nom de fichier</translation>
    </message>
    <message>
        <source>In Game Order</source>
        <translation>Dans l’ordre du jeu</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Show Things</source>
        <translation>Afficher les objets</translation>
    </message>
    <message>
        <source>Flash Neutral Rooms</source>
        <translation>Faire clignoter les salles neutres</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajuster</translation>
    </message>
    <message>
        <source>Save PNG</source>
        <translation>Enregistrer en PNG</translation>
    </message>
    <message>
        <source>Pack Overview</source>
        <translation>Vue d’ensemble du pack</translation>
    </message>
    <message>
        <source>Back to the Map</source>
        <translation>Retour à la carte</translation>
    </message>
    <message>
        <source>Filter by name</source>
        <translation>Filtrer par nom</translation>
    </message>
    <message>
        <source>Thumbnail size</source>
        <translation>Taille des vignettes</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Compressé</translation>
    </message>
    <message>
        <source>This level is compressed and cannot be shown.</source>
        <translation>Ce niveau est compressé et ne peut pas être affiché.</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>Illisible</translation>
    </message>
    <message>
        <source>Unknown name</source>
        <translation>Nom inconnu</translation>
    </message>
    <message>
        <source>Facts</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Size: %1 x %2</source>
        <translation>Taille : %1 x %2</translation>
    </message>
    <message>
        <source>Keepers: %1</source>
        <translation>Gardiens : %1</translation>
    </message>
    <message>
        <source>Hero gates: %1</source>
        <translation>Portails des héros : %1</translation>
    </message>
    <message>
        <source>Creatures: %1</source>
        <translation>Créatures : %1</translation>
    </message>
    <message>
        <source>Special boxes: %1</source>
        <translation>Boîtes spéciales : %1</translation>
    </message>
    <message>
        <source>Gold slabs: %1, gem slabs: %2</source>
        <translation>Dalles d’or : %1, dalles de gemmes : %2</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>Auteur : %1</translation>
    </message>
    <message>
        <source>Description: %1</source>
        <translation>Description : %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Date : %1</translation>
    </message>
    <message>
        <source>Kind: %1</source>
        <translation>Genre : %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Avertissement : %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>Things on this slab</source>
        <translation>Objets sur cette dalle</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>No level files (.slb) were found in what was opened.</source>
        <translation>Aucun fichier de niveau (.slb) dans ce qui a été ouvert.</translation>
    </message>
    <message>
        <source>%1: not a zip archive, or a damaged one.</source>
        <translation>%1 : pas une archive zip, ou une archive endommagée.</translation>
    </message>
    <message>
        <source>%1: the archive is damaged at &quot;%2&quot;.</source>
        <translation>%1 : l’archive est endommagée à « %2 ».</translation>
    </message>
    <message>
        <source>%1: refused, it would unpack to more than 512 MiB.</source>
        <translation>%1 : refusée, elle occuperait plus de 512 Mio une fois décompressée.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; was left out, it is not a plain name inside the archive.</source>
        <translation>%1 : « %2 » est ignoré, ce n’est pas un simple nom dans l’archive.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; was left out, it is encrypted.</source>
        <translation>%1 : « %2 » est ignoré, il est chiffré.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; was left out, its compression is not supported.</source>
        <translation>%1 : « %2 » est ignoré, sa compression n’est pas prise en charge.</translation>
    </message>
    <message>
        <source>%1 files opened.</source>
        <translation>%1 fichiers ouverts.</translation>
    </message>
    <message>
        <source>Game folder: %1 files.</source>
        <translation>Dossier du jeu : %1 fichiers.</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>Lecture de %1…</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erreur : %1</translation>
    </message>
    <message>
        <source>Levels are read on this computer and never sent anywhere.</source>
        <translation>Les niveaux sont lus sur cet ordinateur et ne sont envoyés nulle part.</translation>
    </message>
</context>
<context>
    <name>WindowActions</name>
    <message>
        <source>Script</source>
        <translation>Script du niveau</translation>
    </message>
    <message>
        <source>Tool Bar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Set Game Directory</source>
        <translation>Choisir le dossier du jeu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open Folder…</source>
        <translation>Ouvrir un dossier…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Tout enregistrer</translation>
    </message>
    <message>
        <source>Export Gallery…</source>
        <translation>Exporter une galerie…</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>Show Things</source>
        <translation>Afficher les objets</translation>
    </message>
    <message>
        <source>Pack Overview</source>
        <translation>Vue d’ensemble du pack</translation>
    </message>
    <message>
        <source>Sort Levels</source>
        <translation>Trier les niveaux</translation>
    </message>
    <message>
        <source>By File Name</source>
        <translation>Par nom de fichier</translation>
    </message>
    <message>
        <source>In Game Order</source>
        <translation>Dans l’ordre du jeu</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Flash Neutral Rooms</source>
        <translation>Faire clignoter les salles neutres</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutre</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Name Language</source>
        <translation>Langue des noms</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italien</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Espagnol</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Suédois</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polonais</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Néerlandais</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonais</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>Chinois (simplifié)</translation>
    </message>
    <message>
        <source>Chinese (Traditional)</source>
        <translation>Chinois (traditionnel)</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russe</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Tchèque</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Coréen</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainien</translation>
    </message>
    <message>
        <source>Portuguese (Brazil)</source>
        <translation>Portugais (Brésil)</translation>
    </message>
    <message>
        <source>Latin</source>
        <translation>Latin</translation>
    </message>
    <message>
        <source>Auto Detect</source>
        <translation>Détection automatique</translation>
    </message>
    <message>
        <source>Fast Paint</source>
        <translation>Dessin rapide</translation>
    </message>
    <message>
        <source>Show File Names</source>
        <translation>Afficher les noms de fichiers</translation>
    </message>
    <message>
        <source>Batch Save</source>
        <translation>Enregistrement par lot</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>Automatically Overwrite</source>
        <translation>Écraser automatiquement</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue de l&apos;interface</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Save Selected Maps</source>
        <translation>Enregistrer les cartes sélectionnées</translation>
    </message>
    <message>
        <source>Save and Copy at 1x</source>
        <translation>Enregistrer et copier en 1x</translation>
    </message>
    <message>
        <source>Unpin the Slab</source>
        <translation>Détacher la dalle</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Open Archive…</source>
        <translation>Ouvrir une archive…</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Légende</translation>
    </message>
</context>
<context>
    <name>gallery</name>
    <message>
        <source>Parties</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>%1 (heroes: %2)</source>
        <translation>%1 (héros&#xa0;: %2)</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>errors: %1, warnings: %2</source>
        <translation>erreurs&#xa0;: %1, avertissements&#xa0;: %2</translation>
    </message>
    <message>
        <source>Compressed: no picture</source>
        <translation>Compressé&#xa0;: pas d&apos;image</translation>
    </message>
    <message>
        <source>Cannot be read: %1</source>
        <translation>Illisible&#xa0;: %1</translation>
    </message>
    <message>
        <source>Could not write the picture: %1</source>
        <translation>Image non écrite&#xa0;: %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>Map of %1</source>
        <translation>Carte de %1</translation>
    </message>
    <message>
        <source>Level Gallery</source>
        <translation>Galerie de niveaux</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtrer&#xa0;:</translation>
    </message>
    <message>
        <source>Name or file name</source>
        <translation>Nom ou nom de fichier</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Trier par&#xa0;:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>%1 of %2 levels</source>
        <translation>%1 niveaux sur %2</translation>
    </message>
    <message>
        <source>Keepers</source>
        <translation>Gardiens</translation>
    </message>
    <message>
        <source>Hero gates</source>
        <translation>Portails des héros</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Auteur</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
</context>
</TS>
