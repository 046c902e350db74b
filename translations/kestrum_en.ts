<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Desktop</name>
    <message>
        <source>不保存，退出</source>
        <translation>Exit without saving</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>不保存，删除</source>
        <translation>Delete without saving</translation>
    </message>
    <message>
        <source>保存到类别目录</source>
        <comment>exit</comment>
        <translation>Save to category folders</translation>
    </message>
    <message>
        <source>保存到类别目录</source>
        <comment>delete category</comment>
        <translation>Save to its folder</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>上一级</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>Files</translation>
    </message>
</context>
<context>
    <name>FileViewer</name>
    <message>
        <source>（这个 RTF 文件的格式太多，下面只显示文字，不显示格式。）
</source>
        <translation>(This RTF file has too much formatting: only its text is shown below.)
</translation>
    </message>
    <message>
        <source>—— 文件较大，这里只显示了第 %1 到 %2 MB。点这里显示下一部分 ——</source>
        <translation>—— A large file: only %1 to %2 MB is shown. Click here for the next part ——</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>“%s”里从 .txt 到 (1000).txt 的文件名都已经有了。为了不覆盖任何文件，这次的文字没有保存。</source>
        <translation>“%s” already holds every file name from .txt to (1000).txt. The text was not saved, so that no file is overwritten.</translation>
    </message>
    <message>
        <source>类别名“%s”不能用：类别名不能为空，不能是“.”或“..”，也不能含有“/”、“=”、换行或空字符。</source>
        <translation>The category name “%s” cannot be used: a name must not be empty, “.” or “..”, nor hold “/”, “=”, line breaks or NUL characters.</translation>
    </message>
    <message>
        <source>类别名“%s”不能用：类别名的开头和结尾不能是空格。</source>
        <translation>The category name “%s” cannot be used: a name must not begin or end with a space.</translation>
    </message>
    <message>
        <source>文件夹“%s”不能用：文件夹名不能含有换行或空字符。</source>
        <translation>The folder “%s” cannot be used: a folder name must not hold line breaks or NUL characters.</translation>
    </message>
    <message>
        <source>文件夹“%s”不能用：文件夹名的开头和结尾不能是空格。</source>
        <translation>The folder “%s” cannot be used: a folder name must not begin or end with a space.</translation>
    </message>
    <message>
        <source>无法建立临时文件夹 %s</source>
        <translation>Cannot create the temporary folder %s</translation>
    </message>
    <message>
        <source>临时文件夹 %s 不是文件夹（也许是一个链接），为了安全不使用它</source>
        <translation>The temporary folder %s is not a folder (perhaps a link); for safety it is not used</translation>
    </message>
    <message>
        <source>临时文件夹 %s 属于别的用户，为了安全不使用它</source>
        <translation>The temporary folder %s belongs to another user; for safety it is not used</translation>
    </message>
    <message>
        <source>无法把临时文件夹 %s 设为私有</source>
        <translation>Cannot make the temporary folder %s private</translation>
    </message>
    <message>
        <source>设置项的名称不能为空，不能含有换行、“=”或“]”，不能以“[”或“;”开头，开头和结尾也不能是空格：%s</source>
        <translation>A setting&apos;s name must not be empty, hold a line break, “=” or “]”, begin with “[” or “;”, or begin or end with a space: %s</translation>
    </message>
    <message>
        <source>设置值只能是一行文字：%s</source>
        <translation>A setting&apos;s value must be a single line: %s</translation>
    </message>
    <message>
        <source>无法建立工作文件夹 %s</source>
        <translation>Cannot create the working folder %s</translation>
    </message>
    <message>
        <source>“%s”不是普通文件（是管道、设备或文件夹），不能读取。</source>
        <translation>“%s” is not a regular file (but a pipe, a device or a folder) and cannot be read.</translation>
    </message>
    <message>
        <source>每行字数不能是负数：%s</source>
        <translation>Characters per line cannot be negative: %s</translation>
    </message>
    <message>
        <source>请输入要搜索的文字。</source>
        <translation>Please type the text to search for.</translation>
    </message>
    <message>
        <source>这是文字和软件拖存窗口</source>
        <translation>Drop text, web links or text files here to store them</translation>
    </message>
    <message>
        <source>一次最多收下 100 个文件，从“%s”起的文件没有收下。</source>
        <translation>At most 100 files are taken at a time; the files from “%s” on were not taken.</translation>
    </message>
    <message>
        <source>“%s”不在这台电脑上，没有收下。</source>
        <translation>“%s” is not on this computer; it was not taken.</translation>
    </message>
    <message>
        <source>“%s”是文件夹，没有收下；请拖入其中的文字文件。</source>
        <translation>“%s” is a folder; it was not taken. Drag the text files in it instead.</translation>
    </message>
    <message>
        <source>“%s”太大，一次拖入的文字最多 16 MB，没有收下。</source>
        <translation>“%s” is too large (at most 16 MB of text per drop); it was not taken.</translation>
    </message>
    <message>
        <source>“%s”不是文字文件（图片或其他二进制文件），没有收下。</source>
        <translation>“%s” is not a text file (a picture or another binary file); it was not taken.</translation>
    </message>
    <message>
        <source>无法锁定临时文件夹 %s，不能确定是否已有Kestrum在运行，所以这次不启动。</source>
        <translation>Cannot lock the temporary folder %s, so there is no telling whether Kestrum is running already; Kestrum does not start this time.</translation>
    </message>
    <message>
        <source>已经有一个Kestrum在运行（它锁定了临时文件夹 %s），但它没有回应（也许它被暂停了，或它的连接文件被删除了）。两个Kestrum不能共用同一个文件夹，所以这次不启动；请使用正在运行的那一个。</source>
        <translation>Kestrum is running already (it holds the lock on the temporary folder %s) but does not answer (it may be stopped, or its connection file was removed). Two Kestrums cannot share one folder, so this one does not start; please use the one that is running.</translation>
    </message>
    <message>
        <source>这次的文字没有存进类别的文件夹，已保存在本次运行的工作文件 %s 里，退出时会询问是否保存。</source>
        <translation>The text did not go into the category&apos;s folder; it is kept in this run&apos;s working file %s, and the exit will ask whether to save it.</translation>
    </message>
    <message>
        <source>这段文字有 %s MB，一次最多收下 16 MB，所以没有保存。</source>
        <translation>This text is %s MB; a capture takes at most 16 MB, so it was not stored.</translation>
    </message>
    <message>
        <source>已经保存在%1<byte value="xd"/>保存目录是%2</source>
        <translation>Saved in %1<byte value="xd"/>Folder: %2</translation>
    </message>
    <message>
        <source>这次的文字没有存进%1的文件夹：%2</source>
        <translation>This text did not go into the folder of %1: %2</translation>
    </message>
    <message>
        <source>这是%1保存目录是%2</source>
        <translation>Category %1  Folder: %2</translation>
    </message>
    <message>
        <source>存入%1的文字没有保存好：%2</source>
        <translation>The text for %1 was not saved: %2</translation>
    </message>
    <message>
        <source>类别名“%1”和已有的类别“%2”只差字母大小写，两者会用同一个设置项，请换一个名字。</source>
        <translation>The category name “%1” differs from the existing category “%2” only in letter case, so both would share one settings entry. Please choose another name.</translation>
    </message>
    <message>
        <source>Cannot create file %s</source>
        <translation>Cannot create file %s</translation>
    </message>
    <message>
        <source>Cannot open file %s</source>
        <translation>Cannot open file %s</translation>
    </message>
    <message>
        <source>Unable to write to %s</source>
        <translation>Unable to write to %s</translation>
    </message>
    <message>
        <source>文件夹是只读的</source>
        <translation>the folder is read-only</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>没有写入这个文件夹的权限</source>
        <translation>no permission to write in this folder</translation>
    </message>
    <message>
        <source>文件名太长</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>非分类</source>
        <translation>Uncategorized</translation>
    </message>
    <message>
        <source>这是自动保存的锁定钮</source>
        <comment>auto-save on</comment>
        <translation>Auto-save is on: click here to turn it off</translation>
    </message>
    <message>
        <source>这是自动保存的锁定钮</source>
        <comment>auto-save off</comment>
        <translation>Auto-save is off: click here to turn it on</translation>
    </message>
    <message>
        <source>读取IP错误:%s</source>
        <translation> — cannot read the IP address: %s</translation>
    </message>
    <message>
        <source>你的IP是:%s</source>
        <translation> — your IP address: %s</translation>
    </message>
    <message>
        <source>%1。这次运行改用临时文件夹 %2</source>
        <translation>%1. This run uses the temporary folder %2 instead.</translation>
    </message>
    <message>
        <source>文件夹不存在，可能已被删除或移走</source>
        <translation>the folder does not exist; it may have been deleted or moved</translation>
    </message>
    <message>
        <source>这是一个文件夹，不是文件</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>这段文字有 %s MB，一次最多粘贴 16 MB，所以没有粘贴，编辑框里的文字没有改动。</source>
        <translation>This text is %s MB; a paste takes at most 16 MB, so nothing was pasted and the editor&apos;s text is unchanged.</translation>
    </message>
</context>
<context>
    <name>PortalShortcuts</name>
    <message>
        <source>选择类别</source>
        <translation>Choose a category</translation>
    </message>
    <message>
        <source>把选中的文字存到第%1个类别</source>
        <translation>Store the selected text in category %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>%1

编辑窗口的大小和位置无法保存。不保存它们就退出吗？</source>
        <translation>%1

The size and place of the editor window cannot be stored. Exit without storing them?</translation>
    </message>
    <message>
        <source>有的全局快捷键不能用，见“程序设置”页。</source>
        <translation>Some global keys do not work; see the page “Settings”.</translation>
    </message>
    <message>
        <source>没有第%1个类别，文字没有保存。</source>
        <translation>There is no category %1; the text was not stored.</translation>
    </message>
    <message>
        <source>没有类别</source>
        <translation>No categories</translation>
    </message>
    <message>
        <source>选择类别</source>
        <translation>Choose a category</translation>
    </message>
    <message>
        <source>不能用：要带Ctrl、Alt或Meta键</source>
        <translation>not usable: it needs Ctrl, Alt or Meta</translation>
    </message>
    <message>
        <source>不能用：不认识这个键</source>
        <translation>not usable: an unknown key</translation>
    </message>
    <message>
        <source>不能用：上面已经用了这个键</source>
        <translation>not usable: a row above has this key</translation>
    </message>
    <message>
        <source>已被桌面上的其他程序占用，请换一个键</source>
        <translation>taken by another program on this desktop; choose another key</translation>
    </message>
    <message>
        <source>拖存图片</source>
        <translation>Drop picture</translation>
    </message>
    <message>
        <source>类别列表</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>松开鼠标时指针下的类别收下拖来的文字。</source>
        <translation>The category under the pointer when you let go receives the dragged text.</translation>
    </message>
    <message>
        <source>桌面没有给这个键，可以在桌面的快捷键设置里指定</source>
        <translation>the desktop gave no key; assign one in the desktop’s keyboard settings</translation>
    </message>
    <message>
        <source>桌面给的是%1</source>
        <translation>the desktop gave %1</translation>
    </message>
    <message>
        <source>这个桌面不让程序自己占用全局快捷键。可以在桌面的快捷键设置里让它运行“kestrum --capture 2”（存到第2个类别）或“kestrum --choose”。</source>
        <translation>This desktop lets no program take global keys of its own. In the desktop’s own keyboard settings, have a key run “kestrum --capture 2” (into the 2nd category) or “kestrum --choose”.</translation>
    </message>
    <message>
        <source>这个桌面的门户不提供全局快捷键：这些键只在X11程序的窗口有焦点时有用。可以在桌面的快捷键设置里让它运行“kestrum --capture 2”（存到第2个类别）或“kestrum --choose”。</source>
        <translation>This desktop’s portal offers no global shortcuts: these keys work only while an X11 program’s window has the focus. In the desktop’s own keyboard settings, have a key run “kestrum --capture 2” (into the 2nd category) or “kestrum --choose”.</translation>
    </message>
    <message>
        <source>文字和下载链接粘贴(&amp;P)</source>
        <translation>&amp;Paste text or link</translation>
    </message>
    <message>
        <source>程序换肤(&amp;K)</source>
        <translation>S&amp;kins</translation>
    </message>
    <message numerus="yes">
        <source>以下类别的临时文件中有没有保存过的文字，退出时将被删除：%1

要把它们保存到各自的类别目录吗？</source>
        <translation>
            <numerusform>The working file of this category holds text that was never saved; the exit deletes it:%1

Save it into the category&apos;s folder?</numerusform>
            <numerusform>The working files of these categories hold text that was never saved; the exit deletes it:%1

Save each text into its category&apos;s folder?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>?subject=Kestrum用户的来信</source>
        <translation>?subject=From a Kestrum user</translation>
    </message>
    <message>
        <source>警告：如果文本合并过多，请耐心等待！</source>
        <translation>Note: merging many files may take a while.</translation>
    </message>
    <message>
        <source>单击看文件内容。</source>
        <translation>Click a file to see its text.</translation>
    </message>
    <message>
        <source>新建或更改后请按“确认”！</source>
        <translation>To add or change a category, press “Choose folder and confirm”.</translation>
    </message>
    <message>
        <source>找不到帮助文件：程序文件夹里没有 tuckpad.chm，使用手册 %1 也不在。</source>
        <translation>No help file: the program folder has no tuckpad.chm, and the manual %1 is missing.</translation>
    </message>
    <message>
        <source>请输入新名或新目录后按“确认”。</source>
        <translation>Type a new name or folder, then press “Choose folder and confirm”.</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>此类别的目录已经被取消，请重新确定。</source>
        <translation>This category&apos;s folder is gone; please choose it again.</translation>
    </message>
    <message>
        <source>更改类别：</source>
        <translation>Name (a new one is added):</translation>
    </message>
    <message>
        <source>更改目录：</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>类别：</source>
        <translation>Category:</translation>
    </message>
    <message>
        <source>默认目录：</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>新建类别：</source>
        <translation>New category:</translation>
    </message>
    <message>
        <source>新建目录：</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>选择保存目录</source>
        <translation>Choose the folder to save in</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>段落重排(&amp;Q)</source>
        <translation>Re&amp;flow paragraphs</translation>
    </message>
    <message>
        <source>把内容整理成每行30字数</source>
        <translation>Reflow the text to the characters per line set on the tool bar</translation>
    </message>
    <message>
        <source>撤消</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>剪切(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>全选(&amp;L)</source>
        <translation>Select a&amp;ll</translation>
    </message>
    <message>
        <source>全部清除(&amp;D)</source>
        <translation>Clear &amp;all</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存内容</source>
        <translation>Save the text</translation>
    </message>
    <message>
        <source>内码转换</source>
        <translation>Big5→GB</translation>
    </message>
    <message>
        <source>简→繁</source>
        <translation>GB→Big5</translation>
    </message>
    <message>
        <source>重排</source>
        <translation>Reflow</translation>
    </message>
    <message>
        <source>段落重排|自行设置请先在右边填写每行字数。</source>
        <translation>Reflow paragraphs|For your own width, first set the characters per line on the right.</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>没有选中的类别：编辑的内容没有写入类别的临时文件。</source>
        <translation>No category is selected: the edited text went into no working file.</translation>
    </message>
    <message>
        <source>文本文件 (*.TXT *.txt);;网页(*.htm)</source>
        <translation>Text files (*.TXT *.txt);;Web pages (*.htm)</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Confirm deletion</translation>
    </message>
    <message>
        <source>删除后不可恢复，确认要删除吗？</source>
        <translation>Delete “%1”? A deleted file cannot be restored.</translation>
    </message>
    <message>
        <source>文本文件 (*.txt);;网页 (*.htm);;所有文件 (*)</source>
        <translation>Text files (*.txt);;Web pages (*.htm);;All files (*)</translation>
    </message>
    <message>
        <source>类别框|按右键可以删除类别或调整类别上下顺序。</source>
        <translation>Categories|Right-click to delete a category or move it to the top.</translation>
    </message>
    <message>
        <source>浏览所有文件</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>类别设置</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>类别:</source>
        <translation>Category:</translation>
    </message>
    <message>
        <source>可在此填入新的类别名</source>
        <translation>Type a new category name here</translation>
    </message>
    <message>
        <source>浏览目录并确认...</source>
        <translation>Choose folder and confirm...</translation>
    </message>
    <message>
        <source>类别、目录改变|点击此处更改类别目录并自动添加新类别或对应目录。</source>
        <translation>Confirm name and folder|Click to choose the folder and confirm: a listed name gets that folder; a changed name adds a new category with it, and the old one stays.</translation>
    </message>
    <message>
        <source>加入合并列表</source>
        <translation>Add to list</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>清除合并列表</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>文件合并</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>声音提示</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>每次自动保存</source>
        <translation>Auto-save</translation>
    </message>
    <message>
        <source>登录时启动</source>
        <translation>Start at login</translation>
    </message>
    <message>
        <source>文件用UTF-8保存</source>
        <translation>Save files as UTF-8</translation>
    </message>
    <message>
        <source>程序换肤：</source>
        <translation>Skin:</translation>
    </message>
    <message>
        <source>程序设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>每行字数：</source>
        <translation>Per line:</translation>
    </message>
    <message>
        <source>指重排时每行多少个全角汉字（相当两个英文字母）。</source>
        <translation>How many full-width characters (two letters each) a reflowed line holds.</translation>
    </message>
    <message>
        <source>选择你需要的每行字数。</source>
        <translation>Choose the characters per line.</translation>
    </message>
    <message>
        <source>|按右键可以编辑、保存内容、整理文件、调整界面等。</source>
        <translation>|Right-click to edit, save, reflow and more.</translation>
    </message>
    <message>
        <source>要找的文字</source>
        <translation>Text to find</translation>
    </message>
    <message>
        <source>区分大小写</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>全部搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>简体繁体都找（头发也找到頭髮）</source>
        <translation>Simplified and traditional alike (头发 finds 頭髮)</translation>
    </message>
    <message>
        <source>类别“%1”的临时文件中有没有保存过的文字，删除类别时将被删除。

要把它保存到类别目录吗？</source>
        <translation>The working file of the category “%1” holds text that has not been saved; deleting the category deletes it.

Save it into the category&apos;s folder?</translation>
    </message>
    <message>
        <source>确认替换</source>
        <translation>Replace the file?</translation>
    </message>
    <message>
        <source>%1 已经存在。
要替换它吗？</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>简繁转换已取消。</source>
        <translation>Simplified/Traditional conversion cancelled.</translation>
    </message>
    <message>
        <source>简繁转换：已完成 %1%，按 Esc 取消。</source>
        <translation>Simplified/Traditional conversion: %1% done, Esc cancels.</translation>
    </message>
    <message>
        <source>转换期间文字有了改动：转换的结果没有用上。</source>
        <translation>The text changed during the conversion: its result was not used.</translation>
    </message>
    <message>
        <source>简繁转换完成。</source>
        <translation>Simplified/Traditional conversion done.</translation>
    </message>
    <message>
        <source>这是%1  保存目录是%2</source>
        <translation>Category %1  Folder: %2</translation>
    </message>
    <message>
        <source>这是%1保存目录是%2</source>
        <translation>Category %1  Folder: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n 处</source>
        <comment>search hits</comment>
        <translation>
            <numerusform>%n hit</numerusform>
            <numerusform>%n hits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件</source>
        <comment>files with hits</comment>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message>
        <source>找到 %1（只显示前 %2 处），%3，用时 %4 毫秒</source>
        <translation>%1 (the first %2 shown) in %3, %4 ms</translation>
    </message>
    <message>
        <source>找到 %1，%2，用时 %3 毫秒</source>
        <translation>%1 in %2, %3 ms</translation>
    </message>
    <message>
        <source>新的快捷键</source>
        <translation>New key</translation>
    </message>
    <message>
        <source>全局快捷键：</source>
        <translation>Global keys:</translation>
    </message>
    <message>
        <source>全局快捷键|在任何程序里按这些键，把选中的文字（没有选中时是剪贴板里的文字）保存到类别里。按回车或双击更改，按Delete关闭。</source>
        <translation>Global keys|Press these keys in any program to store the selected text (the clipboard’s when nothing is selected) in a category. Enter or a double click changes a key, Delete switches it off.</translation>
    </message>
    <message>
        <source>选择类别</source>
        <translation>Choose a category</translation>
    </message>
    <message>
        <source>第%1个类别</source>
        <translation>Category %1</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>关</source>
        <translation>off</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>全局快捷键</source>
        <translation>Global keys</translation>
    </message>
    <message>
        <source>当前类别和消息</source>
        <translation>The current category and messages</translation>
    </message>
    <message>
        <source>指针下的控件的说明</source>
        <translation>What the control under the pointer does</translation>
    </message>
    <message>
        <source>类别列表</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>文件列表</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>当前类别目录里的文件，选中的显示在下面的查看框里。</source>
        <translation>The files in the current category&apos;s folder; the selected one shows in the viewer below.</translation>
    </message>
    <message>
        <source>类别名</source>
        <translation>Category name</translation>
    </message>
    <message>
        <source>默认目录</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>类别的保存目录，用下面的按钮更改。</source>
        <translation>The category&apos;s folder; change it with the button below.</translation>
    </message>
    <message>
        <source>选择要合并的文件，加到列表的末尾。</source>
        <translation>Choose files to merge and add them to the end of the list.</translation>
    </message>
    <message>
        <source>把列表里的文件按顺序合并，存为一个新文件。</source>
        <translation>Merge the list&apos;s files in order and save them as a new file.</translation>
    </message>
    <message>
        <source>清空合并列表，文件本身不动。</source>
        <translation>Empty the merge list; the files themselves stay.</translation>
    </message>
    <message>
        <source>合并列表</source>
        <translation>Merge list</translation>
    </message>
    <message>
        <source>要合并的文件，按右键可以调整顺序。</source>
        <translation>The files to merge; right-click to change their order.</translation>
    </message>
    <message>
        <source>保存拖来的文字时发出声音。</source>
        <translation>Play a sound when dropped text is stored.</translation>
    </message>
    <message>
        <source>每次拖存时把文字另存为类别目录里的一个文件。</source>
        <translation>Also store each capture as a file of its own in the category&apos;s folder.</translation>
    </message>
    <message>
        <source>登录桌面时自动启动Kestrum。</source>
        <translation>Start Kestrum when you log in to the desktop.</translation>
    </message>
    <message>
        <source>类别目录里的文件用UTF-8编码保存，不用GB18030。</source>
        <translation>Save the files in the categories&apos; folders as UTF-8 rather than GB18030.</translation>
    </message>
    <message>
        <source>程序换肤</source>
        <translation>Skins</translation>
    </message>
    <message>
        <source>拖存图片的外观，选中即换。</source>
        <translation>The drop picture&apos;s look, changed as soon as one is selected.</translation>
    </message>
    <message>
        <source>每行字数</source>
        <translation>Characters per line</translation>
    </message>
    <message>
        <source>编辑框</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>文件查看框</source>
        <translation>File viewer</translation>
    </message>
    <message>
        <source>文件列表里选中的文件的内容。</source>
        <translation>The text of the file selected in the file list.</translation>
    </message>
    <message>
        <source>在所有类别的文件里找这段文字（Ctrl+Shift+F）。</source>
        <translation>Find this text in the files of every category (Ctrl+Shift+F).</translation>
    </message>
    <message>
        <source>只找大小写完全相同的文字。</source>
        <translation>Find only text with the same upper and lower case.</translation>
    </message>
    <message>
        <source>简体字和繁体字当作同一个字来找。</source>
        <translation>Find simplified and traditional characters alike.</translation>
    </message>
    <message>
        <source>搜索结果</source>
        <translation>Search results</translation>
    </message>
    <message>
        <source>找到的行，回车或双击在查看框里显示它所在的文件。</source>
        <translation>The lines found; Enter or a double click shows their file in the viewer.</translation>
    </message>
    <message>
        <source>BIG5-&gt;GB</source>
        <translation>Big5→GB</translation>
    </message>
    <message>
        <source>GB-&gt;BIG5</source>
        <translation>GB→Big5</translation>
    </message>
    <message>
        <source>当前类别目录里的文件</source>
        <translation>The files in the current category&apos;s folder</translation>
    </message>
    <message>
        <source>新建类别，或更改类别的目录</source>
        <translation>Make a category, or change a category&apos;s folder</translation>
    </message>
    <message>
        <source>把几个文件合并成一个</source>
        <translation>Merge several files into one</translation>
    </message>
    <message>
        <source>声音、自动保存、皮肤和全局快捷键</source>
        <translation>Sound, auto-save, skins and global keys</translation>
    </message>
    <message>
        <source>在所有类别的文件里找文字</source>
        <translation>Find text in every category&apos;s files</translation>
    </message>
    <message>
        <source>&amp;GB-&gt;BIG5</source>
        <translation>&amp;GB→Big5</translation>
    </message>
    <message>
        <source>&amp;BIG5-&gt;GB</source>
        <translation>&amp;Big5→GB</translation>
    </message>
    <message>
        <source>转为繁体字(&amp;T)</source>
        <translation>To &amp;Traditional Chinese</translation>
    </message>
    <message>
        <source>转为简体字(&amp;M)</source>
        <translation>To Si&amp;mplified Chinese</translation>
    </message>
    <message>
        <source>段落重排(&amp;R)</source>
        <translation>&amp;Reflow paragraphs</translation>
    </message>
    <message>
        <source>类别(&amp;C)</source>
        <translation>&amp;Category</translation>
    </message>
    <message>
        <source>打开当前类别(&amp;O)</source>
        <translation>&amp;Open current category</translation>
    </message>
    <message>
        <source>新建类别(&amp;N)</source>
        <translation>&amp;New category</translation>
    </message>
    <message>
        <source>当前类别属性(&amp;R)</source>
        <translation>Category p&amp;roperties</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Kestrum帮助(&amp;H)</source>
        <translation>Kestrum &amp;help</translation>
    </message>
    <message>
        <source>作者信箱(&amp;W)</source>
        <translation>&amp;Write to the author</translation>
    </message>
    <message>
        <source>作者主页一(&amp;1)</source>
        <translation>Home page &amp;1</translation>
    </message>
    <message>
        <source>作者主页二(&amp;2)</source>
        <translation>Home page &amp;2</translation>
    </message>
    <message>
        <source>作者主页三(&amp;3)</source>
        <translation>Home page &amp;3</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>%1 无法打开。</source>
        <translation>The folder %1 cannot be opened.</translation>
    </message>
    <message>
        <source>没有程序可以打开 %1。
请在桌面的设置里为这类文件选一个程序，或者安装桌面的打开程序（xdg-utils 的 xdg-open）后再试。</source>
        <translation>No program on this desktop opens %1.
Choose a program for this kind of file in the desktop&apos;s settings, or install the desktop&apos;s opener (xdg-open from xdg-utils), and try again.</translation>
    </message>
    <message>
        <source>字体设置(&amp;F)</source>
        <translation>F&amp;ont...</translation>
    </message>
    <message>
        <source>撤消(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>清除剪贴板内容(&amp;E)</source>
        <translation>&amp;Empty the clipboard</translation>
    </message>
    <message>
        <source>转移到(&amp;M)</source>
        <translation>&amp;Move to</translation>
    </message>
    <message>
        <source>打开(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>移至最高(&amp;T)</source>
        <translation>Move to &amp;top</translation>
    </message>
    <message>
        <source>更改类别属性(&amp;R)</source>
        <translation>P&amp;roperties</translation>
    </message>
    <message>
        <source>上移(&amp;U)</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>下移(&amp;D)</source>
        <translation>Move &amp;down</translation>
    </message>
    <message>
        <source>移到最高(&amp;T)</source>
        <translation>Move to &amp;top</translation>
    </message>
    <message>
        <source>移到最低(&amp;B)</source>
        <translation>Move to &amp;bottom</translation>
    </message>
    <message>
        <source>%1 是 Kestrum 自己使用的文件，不能用来保存文字。请换一个名字再保存。</source>
        <translation>%1 is a file Kestrum keeps for itself and cannot hold a saved text. Please save under another name.</translation>
    </message>
</context>
<context>
    <name>apptexts</name>
    <message>
        <source>Orrin软件之Kestrum</source>
        <translation>Kestrum by Orrin Software</translation>
    </message>
    <message>
        <source>Kestrum之编辑与设置窗口     (版本号3.3)</source>
        <translation>Kestrum: editor and settings (version 3.3)</translation>
    </message>
    <message>
        <source>打开编辑与设置窗口(&amp;E)</source>
        <translation>Open &amp;editor and settings</translation>
    </message>
    <message>
        <source>关闭编辑与设置窗口(&amp;E)</source>
        <translation>Close &amp;editor and settings</translation>
    </message>
</context>
</TS>
