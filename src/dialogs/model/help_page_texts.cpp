// The texts of the built-in user guide, page by page.
#include "dialogs/model/help_page_layout.h"
#include "dialogs/model/help_pages.h"

namespace Tarnwell {
namespace {

using HelpLayout::Banner;
using HelpLayout::Framed;
using HelpLayout::Section;

// Builds the first page: a Banner, then Section blocks joined by std::string's + in the order the
// page reads. Each body is a raw literal with the delimiter ~, so quotes, backslashes and a ")"
// followed by a quote inside the text need no escaping. Line breaks and leading spaces inside a
// literal reach the page as written. That is why continuation lines sit at the left margin of the
// source: indenting them to line up with the code would indent them on the page. The release-note
// sections run newest first, so a new one belongs above the newest.
std::string GettingStarted() {
  return Banner("GETTING STARTED WITH TARNWELL") +
         Section("OVERVIEW", R"~(Tarnwell is a directory comparison tool for Linux. It compares local
folders, Git branches, GitHub repositories, FTP/FTPS/SFTP servers, archives
and live web sites, finds near-duplicate files with a similarity search and
resolves conflicting changes with a three-way merge.)~") +
         Section("KEY FEATURES:", R"~(  - N-way comparison: 2, 3, 4 or more sources at once
  - Git branches, tags and commits without a checkout
  - GitHub repositories without cloning
  - FTP, FTPS and SFTP servers
  - Archives: ZIP, TAR, 7Z, RAR, ISO, CAB
  - Similarity search with text and image algorithms
  - Comparison with live web sites
  - Three-way merge with a visual editor
  - Side-by-side diff viewer for text files and images
  - Export to CSV, HTML or JSON
  - Bookmarks for comparisons you repeat
  - Filters with wildcards and regular expressions
  - Smart code alignment detection)~") +
         Section("NEW IN v1.09:", R"~(  - In-app updater: downloads the new version, unpacks it and restarts)~") +
         Section("NEW IN v1.08:", R"~(  - Thread-safe collaboration, shared state and database access
  - Fixed: overlapping hunks of unequal length in the older merge engine
  - Comprehensive in-app help (this dialog))~") +
         Section("NEW IN v1.07:", R"~(  - Built-in PDF text extractor
  - PDF encoding selector in the diff viewer: Auto / WinAnsi / MacRoman /
    Raw Bytes)~") +
         Section("NEW IN v1.06:", R"~(  - Home screen at start-up
  - Colour-blind-friendly blue/orange theme)~") +
         Section("NEW IN v1.05:", R"~(  - The N-way diff viewer's synchronised scrolling keeps all panels locked
    together)~") +
         Section("NEW IN v1.04:", R"~(  - All / Diffs / Same / Minor filter toolbar
  - Per-row copy arrows in an Actions column
  - Banners for collapsed identical lines
  - Difference counts in the status bar
  - Free disk space per local source
  - Load time in the diff viewer)~") +
         Section("QUICK START", R"~(  1. Start Tarnwell.
  2. At the top of the window is one row per source: a type choice, the
     path, "Browse" and "Remove".
  3. Choose the type of each source: Local, GitHub, Git or FTP (and more).
  4. Click "+ Add Source" to compare more than two sources.
  5. Click "Compare".
  6. The result tree lists Different files, files Only in Source N and
     Identical files.
  7. Double-click a file to open the side-by-side diff.

TWO-SOURCE EXAMPLE:
  Source 1: Local   /home/me/project
  Source 2: Local   /home/me/project-backup
  -> Compare shows what changed since the backup.

THREE-BRANCH EXAMPLE:
  Source 1: Git   /home/me/repo   branch: main
  Source 2: Git   /home/me/repo   branch: develop
  Source 3: Git   /home/me/repo   branch: feature/auth
  -> One comparison of all three branches, without switching branches.)~") +
         Section("UNDERSTANDING THE RESULTS", R"~(  src/
    main.cpp        Identical                 (same in every source)
    config.h        Different (2/3 differ)    (double-click for the diff)
    new_module.cpp  Only in Source 2          (missing elsewhere)

THREE TABS AT BOTTOM:
  Detailed    - every file with its status per source
  Summary     - the counts of each status
  Properties  - size, time and checksum of the selected file)~") +
         Section("NEXT STEPS", R"~(  - "Source Types": every kind of source and how to set it up
  - "Git Integration": comparing branches without a checkout
  - "Features": the viewer, filters, exports and tools
  - "Tips & Tricks": keyboard shortcuts and workflows)~");
}

// Opens with one Section and then switches to Framed blocks, the framing the layout header keeps
// for this page's main sections; a new main section should use Framed to match. The banner heading
// is repeated by hand in this page's HelpPages entry, so renaming it means editing both. The
// storage section names folders and files only as text: nothing here reads settings or the file
// system, so moving where bookmarks, history or sessions live does not change this page.
std::string Bookmarks() {
  return Banner("BOOKMARKS - SAVE YOUR FAVORITE COMPARISONS") +
         Section("WHY USE BOOKMARKS?", R"~(A bookmark saves a comparison you run again and again: its sources, their
types and their display names. Loading it sets up the window in one step.)~") +
         Framed("BOOKMARKS", R"~(WHAT THEY SAVE:
  - Two or more sources, with no limit
  - Each a local directory, a GitHub repository or a Git branch, tag or
    commit, mixed freely
  - A display name per source

HOW TO CREATE:
  1. Open Manage Bookmarks (Ctrl+B) and click Add.
  2. Enter a name for the bookmark.
  3. Click Add Source for each source: choose its type, its location and a
     display name.
  4. Click OK.

EXAMPLE 1: Compare 3 branches
  Name: "Release check"
  Sources: Git main, Git develop, Git release/2.0 (one repository)

EXAMPLE 2: Local + GitHub + Another Local
  Name: "Fork sync"
  Sources: Local /home/me/fork, GitHub https://github.com/owner/project,
           Local /home/me/fork-experiments

EXAMPLE 3: Production + Staging + Development
  Name: "Web deploy"
  Sources: SFTP production server, SFTP staging server, Local working copy)~") +
         Framed("MANAGING BOOKMARKS", R"~(EDIT EXISTING BOOKMARK:
  Select it in Manage Bookmarks and click Edit. For N-way bookmarks use
  Add Source, Remove Source and Edit Source.

DELETE BOOKMARK:
  Select it in Manage Bookmarks and click Delete.

LOAD BOOKMARK:
  Choose it from the drop-down at the top of the window, then click
  Compare.)~") +
         Framed("PRO TIPS", R"~(TIP 1: Descriptive names
  "Client A - prod vs staging" says more than "test1".

TIP 2: Use display names for clarity
  Name the sources "Production", "Staging" and "Local" so the result
  columns read at a glance.

TIP 3: Organize by project
  Start bookmark names with the project: "Shop - ...", "API - ...".

TIP 4: Create before you need it
  Save the comparisons you run before a release while you set them up.

TIP 5: Add a third source anytime
  Edit a two-source bookmark and add a source: it becomes an N-way one.)~") +
         Framed("BOOKMARK STORAGE", R"~(Bookmarks are saved automatically to nway_bookmarks.json in
$XDG_CONFIG_HOME/Tarnwell (usually ~/.config/Tarnwell). Profiles and folder
snapshots are kept in the same folder; the comparison history (history.db)
and the shared state (shared_state.json) in $XDG_DATA_HOME/Tarnwell
(usually ~/.local/share/Tarnwell); sessions in ./sessions below the working
directory.)~");
}

// The numbers "1." to "4." are typed into the heading strings, not counted, so inserting a source
// type means renumbering the later headings by hand; the closing "MIXING SOURCE TYPES" block has
// no number. The port figures in the FTP section are plain text. They do not come from
// ProtocolControls or from the URL parser's scheme table, so a change to those defaults leaves
// this page as it is.
std::string SourceTypes() {
  return Banner("SOURCE TYPES") +
         Section("1. LOCAL DIRECTORIES", R"~(Choose "Local" and type a folder path or click "Browse" to pick one.

When to use it: folders on this computer or on mounted drives and network
shares, backups, unpacked releases.)~") +
         Section("2. GITHUB REPOSITORIES", R"~(Choose "GitHub" and paste the repository's address, optionally with /tree/
and a branch. Private repositories need a personal access token, entered
through the GitHub authentication command.

SUPPORTED URL FORMATS:
  https://github.com/owner/repo
  https://github.com/owner/repo/tree/main
  https://github.com/owner/repo/tree/feature/new-ui

GITHUB AUTHENTICATION:
  1. On GitHub, create a classic personal access token with the 'repo'
     scope.
  2. Paste it into the authentication dialog and save it. It is kept in
     your desktop keyring (or encrypted for your user), never in plain
     text.)~") +
         Section("3. GIT REPOSITORIES (LOCAL)", R"~(Choose "Git" and pick the project folder: the .git folder is found
automatically. Pick a branch from the list; click "Refresh Branches" when
the list is out of date.

PATH EXAMPLES:
  /home/me/projects/shop          (branch: main)
  /srv/git/website                (branch: release/2.1)

ADVANTAGES OVER 'git diff':
  - No checkout: your working directory stays untouched
  - Visual: a result tree and side-by-side diffs
  - Three or more branches at once
  - Images are compared too
  - Mix branches with local folders and GitHub repositories)~") +
         Section("4. FTP/FTPS/SFTP SERVERS", R"~(Choose "FTP" and click "Configure..." for the connection settings: host,
port, user name, password, remote path and protocol. The port is the one
you give: 21 for FTP, 22 for SFTP, 21 for FTPS with explicit TLS (port 990
means implicit TLS).

SUPPORTED PROTOCOLS:
  FTP    plain file transfer (no encryption)
  FTPS   FTP over TLS
  SFTP   file transfer over SSH

SECURITY NOTES:
  - Prefer FTPS or SFTP: plain FTP sends the password unencrypted.
  - Test the connection first with "Test Connection".
  - Firewalls may block FTP ports or the data connections FTP opens.)~") +
         Section("MIXING SOURCE TYPES", R"~(  - Git main  vs  GitHub upstream: is my branch behind the original?
  - Local working copy  vs  Git main: what have I not committed?
  - Local build output  vs  SFTP server: is the deployment up to date?
  - GitHub release tag  vs  Local unpacked archive: is the download intact?)~");
}

// Uses Section blocks only. List items in the bodies start with two spaces and their continuation
// lines with four, kept by hand. The "^src/.*\.h$" example keeps its single backslash because a
// raw literal does not treat it as an escape. Shortcuts in headings, such as "(Ctrl+P)" and
// "(Ctrl+H)", are typed text that also has rows in HelpKeyTable, so a changed binding needs both
// edited.
std::string Features() {
  return Banner("FEATURES GUIDE") +
         Section("SIDE-BY-SIDE FILE VIEWER", R"~(Double-click a file to compare its versions side by side: two or more panes,
one per source, with the differences coloured.

TEXT DIFF VIEWER FEATURES:
  - Inline editing; "Save Left" / "Save Right" write a pane back
  - Syntax highlighting
  - Synchronised scrolling of all panes
  - Next / previous difference: F3 / Shift+F3
  - Identical runs of lines collapsed into a banner
  - Load time shown
  - Normal or hex view
  - Options to ignore white space, empty lines and line endings
  - Smart alignment of moved code
  - Invisible characters shown on request

IMAGE DIFF VIEWER FEATURES:
  - Side by side
  - Overlay with an opacity slider
  - Pixel difference
  - Flicker between the images
  - Zoom
  - Similarity percentage
  - Dimensions and file sizes

CONTEXT MENU:
  View Diff, Copy to Source N, Open File, Open Folder, Open in Text Editor,
  Hex View, Compare Excel Sheets, Properties; on folder nodes also
  Three-Way Folder Merge.)~") +
         Section("SEARCH & FILTER", R"~(The search box filters the result paths as you type, ignoring case.
The Filter button opens the filter patterns:
  *.cpp            wildcard: every C++ source file
  */build/*        wildcard: everything below a build folder
  ^src/.*\.h$      regular expression (with regular expressions enabled)
Include patterns show only matching files; exclude patterns hide them.)~") +
         Section("BOOKMARKS", R"~(Save the current sources as a bookmark and load them again later: see the
"Bookmarks" page.)~") +
         Section("EXPORT OPTIONS", R"~(Export the results as a CSV table, an HTML report or a JSON document:
choose the format in the export command, then the file to write.)~") +
         Section("DEEP COMPARISON", R"~(Deep comparison compares the files' contents by SHA-256 instead of their
size and modification time: slower, but it finds every changed file.)~") +
         Section("ADVANCED TOOLS (Tools Menu)", R"~(ARCHIVE COMPARISON:
  ZIP, TAR, 7Z, RAR, ISO, CAB, GZ, BZ2 and XZ, password-protected ZIP, RAR
  and 7Z included.

SIMILARITY SEARCH:
  Finds near-duplicate files above a threshold (0-100%). Text algorithms
  "Jaccard" and "Line-based", image algorithms "dHash" and "aHash". Found
  files can be deleted or copied in a batch.

THREE-WAY FILE MERGE:
  Merges two changed versions of a file over their common base.

WEB COMPARISON:
  Compares a folder with a live web site in the modes Exact, Normalized,
  Text-only and Size-only, with caching, HTML text extraction and ignore
  patterns.)~") +
         Section("FILE PROPERTIES PANEL (Ctrl+P)", R"~(Name, path, type, sizes, times, owner and attributes of the selected file
in each source, and its SHA-256 and MD5, computed in the background, with
copy buttons.)~") +
         Section("VISUAL DIFF VIEWER", R"~(A window of its own that browses all files of a comparison: a toggle for
changed files only, synchronised panes, previous / next navigation and an
export of the current diff.)~") +
         Section("FILE TYPE ICONS", R"~(The result tree shows your desktop theme's icon for each file type, with
coloured fallbacks by category; icons are cached.)~") +
         Section("FILTER TOGGLE BUTTONS (All / Diffs / Same / Minor)", R"~(  All    every file
  Diffs  files that differ or are missing somewhere
  Same   identical files
  Minor  files that differ only in white space or line endings
The active button turns blue. Filtering needs no new comparison.)~") +
         Section("FILE VERSIONING (Ctrl+H)", R"~(Before a copy or delete overwrites or removes a file, the file is backed up
into the versions folder (~/.local/share/Tarnwell/versions unless chosen
otherwise); a restore first backs up the file it replaces. The versions dialog
lists timestamp, operation, size and backup path, with "Restore Selected",
"Restore As..." and "Delete Selected". The version settings hold the on/off
switch, the number of versions kept per file (10 by default), their age (30
days by default) and a custom folder.)~") +
         Section("PER-ROW COPY ARROWS", R"~(The Actions column's arrows copy a file left to right, right to left or both
ways, after the Sync Preview has shown what will happen.)~") +
         Section("STATUS BAR", R"~(Left: the free disk space of each local source. Right: the counts of
different, minor, identical and missing files.)~");
}

// Uses Section blocks only, each with a fixed heading; the numbered steps restart at 1 in each
// block. The messages quoted under TROUBLESHOOTING and the cache folder layout under PERFORMANCE
// NOTES are typed here, not taken from any constant. A change to the texts or folders the program
// uses therefore leaves this page as it is.
std::string GitIntegration() {
  return Banner("GIT INTEGRATION GUIDE") +
         Section("WHY USE GIT INTEGRATION?", R"~(THE MANUAL METHOD (slow & risky):
  1. git stash, then git checkout the other branch
  2. Copy the files somewhere
  3. Switch back, unstash, compare the copies by hand

TARNWELL METHOD (fast & safe):
  1. Add two sources of type Git on the same repository
  2. Pick a branch for each
  3. Click Compare: your working directory is never touched)~") +
         Section("STEP-BY-STEP: COMPARE TWO BRANCHES", R"~(  1. Source 1: type "Git", path /home/me/repo, branch main
  2. Source 2: type "Git", path /home/me/repo, branch develop
  3. Click "Compare"
  4. Double-click a changed file for its side-by-side diff)~") +
         Section("COMPARE BRANCH vs WORKING DIRECTORY", R"~(  Source 1: type "Git", path /home/me/repo, branch main
  Source 2: type "Local", path /home/me/repo
  -> Shows what you changed since main, committed or not.)~") +
         Section("3-WAY COMPARISON", R"~(Add a third Git source (for example your feature branch) with
"+ Add Source": every file is compared across all three branches at once.)~") +
         Section("BRANCH SELECTOR", R"~(Each Git source has a branch drop-down listing the repository's branches.
Click "Refresh Branches" after creating or fetching branches.)~") +
         Section("TROUBLESHOOTING", R"~("Not a valid Git repository"
  The folder holds no Git repository: choose the project's top folder.
"Please select a branch"
  Pick a branch in the source's drop-down before comparing.
The branch list is empty
  The repository has no commits yet, or the list is stale: click
  "Refresh Branches".
Files do not show
  Check the filters (include / exclude patterns) and the result filter
  buttons (All / Diffs / Same / Minor).)~") +
         Section("PERFORMANCE NOTES", R"~(The first comparison of a branch extracts its files into the cache folder
./git_cache/<blob id>/<file name> below the working directory (5-10 seconds
for large repositories); later comparisons take under a second.)~");
}

// Every block is Framed, the framing the layout header keeps for this page, and several begin with
// how to open the tool. The colour legend of the three-way folder merge and the script example
// align their columns with spaces, so a longer label means re-padding the other rows by hand.
// Shortcuts in headings repeat rows of HelpKeyTable as plain text, so a changed binding needs both
// edited.
std::string Tools() {
  return Banner("TOOLS GUIDE") +
         Framed("HEX COMPARE MODE", R"~(Open: context menu -> Hex View.
Shows files as bytes: the offset, 16 bytes per row in hex and the printable
characters (others as '.'), with differing bytes marked.)~") +
         Framed("STANDALONE TEXT EDITOR", R"~(Open: context menu -> Open in Text Editor, or the Tools menu.
A plain text editor with syntax colours, zoom, undo / redo; it saves with the
file's own line endings and encoding.)~") +
         Framed("EXCEL TABLE COMPARE (.xlsx)", R"~(Open: context menu -> Compare Excel Sheets.
Compares the cell values of two workbooks sheet by sheet: pink = value
differs, amber = cell in one file only, blue = headers. Values only:
formatting and formulas are not compared.)~") +
         Framed("THREE-WAY FOLDER MERGE", R"~(Open: context menu on a folder -> Three-Way Folder Merge.
Choose Base, Ours, Theirs and the Output folder. Each file gets a status:
  green   IDENTICAL
  blue    AUTO (Ours) / AUTO (Theirs)   changed on one side only
  red     CONFLICT                      changed on both sides
  yellow  OURS ONLY / THEIRS ONLY
  grey    BASE DELETED
For each conflict choose "Use OURS", "Use THEIRS", "Use BASE" or
"Skip (exclude)"; "Auto-Resolve Non-Conflicts" settles the rest; "Apply
Merge" writes the output.)~") +
         Framed("EXIF METADATA PANEL (Image Viewer)", R"~(Open: the image viewer's EXIF panel.
For JPEG files: tags such as Make, Model, DateTime, ExposureTime, FNumber and
ISO of each image side by side.)~") +
         Framed("HOME SCREEN (Ctrl+Home)", R"~(Lists your recent sessions (pinned ones first) with a search and starts new
comparisons of each kind.)~") +
         Framed("PLUGIN VIEWERS", R"~(Open: double-click a file of a plugin's type.
3D models (STL / OBJ), audio waveforms (WAV / MP3) and ACF files are shown
in viewers of their own; Tools -> Plugin Manager switches them on or off.)~") +
         Framed("SYNC PREVIEW", R"~(Shown before every sync: new files, updates, orphans (files only in the
target) and skipped files. Tick 'Delete orphans' to remove orphans too; OK
runs the sync, Cancel changes nothing.)~") +
         Framed("PROFILES (Ctrl+Shift+J)", R"~(A profile saves the comparison options (filters, deep comparison,
tolerances) under a name, to load them again for other sources.)~") +
         Framed("SYNC DIRECTORIES", R"~(Sync Left -> Right: Ctrl+Shift+Right
Sync Right -> Left: Ctrl+Shift+Left
Choose Direction...: pick the direction and scope
A preview is always shown first; files that are overwritten are always
backed up.)~") +
         Framed("COMPARE SPECIFIC FILES (N-WAY) (Ctrl+Shift+F)", R"~(Pick two or more files anywhere and compare them in the N-way viewer.)~") +
         Framed("COMPARE CSV / TSV FILES (Ctrl+Shift+C)", R"~(Compares tables cell by cell; the delimiter is comma, tab, semicolon or
pipe.)~") +
         Framed("GENERATE PATCH FILE (Ctrl+Shift+P)", R"~(Writes the differences of the compared sources as a unified diff.)~") +
         Framed("OPEN / APPLY PATCH FILE (Ctrl+Shift+O)", R"~(Shows a patch file's changes and applies them to a folder.)~") +
         Framed("PICTURE COMPARE (IMAGES)", R"~(Compares two images side by side, as an overlay or as a pixel difference.)~") +
         Framed("REGISTRY TOOLKIT", R"~(Takes snapshots of registry hive files (for example those of a Wine prefix)
and compares them.)~") +
         Framed("VERSION COMPARE (EXE / DLL)", R"~(Compares the version resources (file version, product name, company...)
of Windows programs and libraries.)~") +
         Framed("MEDIA COMPARE (AUDIO / VIDEO)", R"~(Compares media files' properties: duration, codecs, bit rates,
resolution.)~") +
         Framed("COMPARE CLIPBOARD TEXT", R"~(Compares the text on the clipboard with another text in the viewer.)~") +
         Framed("THEME AND APPEARANCE", R"~(Toggle theme (Ctrl+T): Light, Dark and Colorblind in turn.
Colour settings: choose every colour yourself.
Columns (Ctrl+Shift+D), compact layout (Ctrl+L), file explorer layout
(Ctrl+Shift+L).)~") +
         Framed("PERFORMANCE BENCHMARK", R"~(Measures how fast this computer hashes files with 1, 2, 4, 8 and more
threads.)~") +
         Framed("FIND TEXT IN ALL FILES (Ctrl+Shift+G)", R"~(Searches every file of the compared sources for a text and lists the
matching lines.)~") +
         Framed("FOLDER SNAPSHOTS", R"~(Saves a folder's listing with checksums, to compare the live folder with it
later.)~") +
         Framed("LIVE WATCH (Auto-Refresh)", R"~(Watches the local sources and compares again when files change.)~") +
         Framed("TEXT REPLACEMENT RULES", R"~(Rules that replace text (plain or regular expressions) before files are
compared, so that differences you do not care about vanish.)~") +
         Framed("GRAMMAR / IMPORTANCE RULES", R"~(Rules that mark which differences matter (code) and which do not
(comments, white space) per language.)~") +
         Framed("SCRIPT RUNNER (.twlscript)", R"~(Runs a script of commands, one a line ('#' starts a comment), for example:
  set source1 /home/me/project
  set source2 /home/me/project-backup
  filter exclude */build/*
  compare
  report csv report.csv
  sync 1 2)~") +
         Framed("SHELL INTEGRATION (File Manager)", R"~(Install adds "Compare with Tarnwell" to your file manager's "Open With"
menu for folders; Uninstall removes it again.)~") +
         Framed("SUGGEST IGNORE PATTERNS", R"~(Proposes exclude patterns (build output, caches, editor files) from the
files of the current comparison.)~") +
         Framed("SYNC RULES", R"~(Named rule sets for repeatable syncs, reached through the Sync Directories
menu and usable from the command line with --sync-rule and the rule's name.)~") +
         Framed("PDF COMPARISON", R"~(PDF files are compared by their text, extracted by the built-in reader; the
encoding is Auto (default), WinAnsi, MacRoman or Raw Bytes.)~");
}

// Builds the body of the KEYBOARD SHORTCUTS section from HelpKeyTable: one line per row through
// HelpKeyLineText, each ended by a line feed, with the group headings placed between them.
std::string KeyboardShortcuts() {
  // Starts empty, which is how the first group heading knows to skip its leading line feed.
  std::string text;
  for (const HelpKeyLine& line : HelpKeyTable()) {
    // A row with a non-empty group opens a block: its heading goes on its own line, preceded by a
    // line feed unless text is still empty. Trace: the first row gives "Comparison:\n" and then
    // the F5 line. The "File Actions:" row adds "\n" + "File Actions:\n", which leaves one empty
    // line after the Ctrl+M line. Rows with an empty group continue the block above.
    if (!line.group.empty()) text += (text.empty() ? "" : "\n") + std::string(line.group) + "\n";
    // Every row adds its own line, whether or not it carries a heading; HelpKeyLineText decides
    // how the key and the description are laid out.
    text += HelpKeyLineText(line) + "\n";
  }
  // The literal starts with a line feed, which, after the last row's own line feed, leaves one
  // empty line before "Context Menu:". It ends without a line feed, like the other bodies.
  return text + R"~(
Context Menu:
    Right-click a file for the diff, copying, opening, hex view, the text
    editor, Excel compare and properties; a folder for the three-way folder
    merge.)~";
}

// Its KEYBOARD SHORTCUTS section is the only generated body on any page: adding or changing a row
// in HelpKeyTable changes this page. The other sections here, like every other page, are fixed
// text.
std::string TipsAndTricks() {
  // Section receives the generated shortcut text as its body, so the shortcut block gets the same
  // underline and separator as the hand-written sections.
  return Banner("TIPS & TRICKS") + Section("KEYBOARD SHORTCUTS", KeyboardShortcuts()) +
         Section("WORKFLOW TIPS", R"~(  1. Save the comparisons you repeat as bookmarks.
  2. Use include and exclude filters, for example *.cpp,*.h to include and
     */build/*,*/node_modules/* to exclude.
  3. Export an HTML report before you change anything, to keep a record.
  4. Use N-way mode even for two sources: adding a third later is one click.
  5. Before merging, compare main, the feature branch and your working
     directory in one go.)~") +
         Section("POWER USER TRICKS", R"~(  1. Mix Git, GitHub and local sources in one comparison.
  2. Filter with a regular expression: ^src/.*test.*\.(cpp|h)$ with regular
     expressions enabled.
  3. Compare release tags to see what a release changed.
  4. Put a launcher for Tarnwell on your desktop or panel.)~") +
         Section("PERFORMANCE OPTIMIZATION", R"~(  - Use filters: fewer files, faster comparisons.
  - Exclude build and cache folders.
  - Skip deep comparison unless you need it.
Common exclusions:
  */node_modules/*, */build/*, */.git/*, */dist/*, */__pycache__/*, */target/*)~") +
         Section("UNDERSTANDING RESULTS", R"~(N-way mode:
  All identical       the file is the same in every source
  3/4 identical       three of four sources agree
  All different       no two sources agree
  Only in Source 1    the file exists in one source only
  Missing from all    the path is in none of the sources compared
Two sources:
  Identical           the same in both
  Different           the contents differ
  Only in S1          in source 1 only
  Only in S2          in source 2 only)~") +
         Section("COMMON USE CASES", R"~(  - Code review: a feature branch against main
  - Backup verification: a folder against its backup
  - Merge preparation: base, ours and theirs side by side
  - Release management: one release tag against the next
  - Fork synchronisation: your fork against the original on GitHub)~") +
         Section("SESSION & WORKSPACE MANAGEMENT", R"~(  - Session tabs: a new tab (Ctrl+T), close it (Ctrl+W), rename it
  - Workspaces: save and load the whole window state
  - Comparison history: every completed comparison is stored in a local
    database; restore one, or clear the history
  - Folder compare report (Ctrl+Shift+R)
  - Compare info (Ctrl+I)
  - Change heat map: how often each file changed across the history
  - Diff of diffs: how two comparisons' results differ)~") +
         Section("GETTING HELP", R"~(  - F1 opens this help
  - Help -> About shows the version
  - Help -> Report a Bug sends a report with your description)~");
}

}  // namespace

// The shortcut rows are built on the first call and kept for the program's life, so the returned
// reference stays valid; C++ makes that first initialisation thread-safe. Each row's first string
// is a group heading, given only on the group's first row and empty on the rows that follow, which
// KeyboardShortcuts relies on. Row order is the order in which the help lists them.
const std::vector<HelpKeyLine>& HelpKeyTable() {
  static const std::vector<HelpKeyLine> table = {
      {"Comparison:", "F5", "Refresh / re-compare"},
      {"", "Ctrl+Enter", "Quick compare"},
      {"", "F8", "Jump to next difference"},
      {"", "Shift+F8", "Jump to previous difference"},
      {"", "Ctrl+M", "Toggle mode"},
      {"File Actions:", "Enter / Dbl-click", "Open side-by-side diff viewer"},
      {"", "Ctrl+D", "View diff for selected file"},
      {"", "Ctrl+P", "Show file properties panel"},
      {"", "Ctrl+O", "Open selected file in default app"},
      {"", "Ctrl+Shift+O", "Open containing folder"},
      {"", "Ctrl+C", "Copy file path to clipboard"},
      {"", "Ctrl+Del", "Delete selected file"},
      {"", "Ctrl+Right", "Copy file left -> right"},
      {"", "Ctrl+Left", "Copy file right -> left"},
      {"View & Navigation:", "Ctrl+F", "Open Filters dialog"},
      {"", "Ctrl+L", "Toggle Compact Layout"},
      {"", "Ctrl+Shift+L", "Toggle File Explorer Layout"},
      {"", "Ctrl+Shift+D", "Customise Columns"},
      {"", "Ctrl+Shift+E", "Expand all folders"},
      {"", "Ctrl+Shift+C", "Collapse all folders"},
      {"Tools:", "Ctrl+B", "Manage bookmarks"},
      {"", "Ctrl+Shift+B", "Save current as bookmark"},
      {"", "Ctrl+T", "Toggle theme (Light / Dark / Colorblind)"},
      {"", "Ctrl+E", "Export results to CSV"},
      {"", "Ctrl+H", "View file backup versions"},
      {"", "Ctrl+Home", "Home Screen (session selector)"},
      {"", "Ctrl+Shift+F", "Compare Specific Files (N-Way)"},
      {"", "Ctrl+Shift+C", "Compare CSV/TSV Files"},
      {"", "Ctrl+Shift+P", "Generate Patch File"},
      {"", "Ctrl+Shift+O", "Open / Apply Patch File"},
      {"", "Ctrl+Shift+J", "Profiles"},
      {"", "Ctrl+Shift+Right", "Sync Left -> Right"},
      {"", "Ctrl+Shift+Left", "Sync Right -> Left"},
      {"", "F1", "Open this help dialog"},
      {"", "Ctrl+Q", "Quit"},
  };
  return table;
}

// The pages come in the order given here. The list and all page texts are built on the first call,
// and later calls return the same vector. Building it calls TipsAndTricks and so HelpKeyTable,
// whose own function-local static is initialised then if it was not yet, so the two statics need
// no ordering between them.
const std::vector<HelpPage>& HelpPages() {
  // Each entry's second string repeats, by hand, the heading its function passes to Banner:
  // renaming a page's banner means editing both.
  static const std::vector<HelpPage> pages = {
      {"Getting Started", "GETTING STARTED WITH TARNWELL", GettingStarted()},
      {"Bookmarks", "BOOKMARKS - SAVE YOUR FAVORITE COMPARISONS", Bookmarks()},
      {"Source Types", "SOURCE TYPES", SourceTypes()},
      {"Features", "FEATURES GUIDE", Features()},
      {"Git Integration", "GIT INTEGRATION GUIDE", GitIntegration()},
      {"Tools", "TOOLS GUIDE", Tools()},
      {"Tips & Tricks", "TIPS & TRICKS", TipsAndTricks()},
  };
  return pages;
}

}  // namespace Tarnwell
