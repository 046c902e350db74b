<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>Desktop</name>
    <message>
        <source>保存到类别目录</source>
        <translation>儲存到類別目錄</translation>
    </message>
    <message>
        <source>不保存，退出</source>
        <translation>不儲存，結束</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>不保存，删除</source>
        <translation>不儲存，刪除</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>上一级</source>
        <translation>上一級</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>檔案</translation>
    </message>
</context>
<context>
    <name>FileViewer</name>
    <message>
        <source>（这个 RTF 文件的格式太多，下面只显示文字，不显示格式。）
</source>
        <translation>（這個 RTF 檔案的格式太多，下面只顯示文字，不顯示格式。）
</translation>
    </message>
    <message>
        <source>—— 文件较大，这里只显示了第 %1 到 %2 MB。点这里显示下一部分 ——</source>
        <translation>—— 檔案較大，這裡只顯示了第 %1 到 %2 MB。點這裡顯示下一部分 ——</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>读取IP错误:</source>
        <translation>讀取IP錯誤：</translation>
    </message>
    <message>
        <source>你的IP是:</source>
        <translation>你的IP是：</translation>
    </message>
    <message>
        <source>“%s”里从 .txt 到 (1000).txt 的文件名都已经有了。为了不覆盖任何文件，这次的文字没有保存。</source>
        <translation>「%s」裡從 .txt 到 (1000).txt 的檔名都已經有了。為了不覆蓋任何檔案，這次的文字沒有儲存。</translation>
    </message>
    <message>
        <source>类别名“%s”不能用：类别名不能为空，不能是“.”或“..”，也不能含有“/”、“=”、换行或空字符。</source>
        <translation>類別名「%s」不能用：類別名不能為空，不能是「.」或「..」，也不能含有「/」、「=」、換行或空字元。</translation>
    </message>
    <message>
        <source>类别名“%s”不能用：类别名的开头和结尾不能是空格。</source>
        <translation>類別名「%s」不能用：類別名的開頭和結尾不能是空格。</translation>
    </message>
    <message>
        <source>文件夹“%s”不能用：文件夹名不能含有换行或空字符。</source>
        <translation>資料夾「%s」不能用：資料夾名不能含有換行或空字元。</translation>
    </message>
    <message>
        <source>文件夹“%s”不能用：文件夹名的开头和结尾不能是空格。</source>
        <translation>資料夾「%s」不能用：資料夾名的開頭和結尾不能是空格。</translation>
    </message>
    <message>
        <source>无法建立临时文件夹 %s</source>
        <translation>無法建立臨時資料夾 %s</translation>
    </message>
    <message>
        <source>临时文件夹 %s 不是文件夹（也许是一个链接），为了安全不使用它</source>
        <translation>臨時資料夾 %s 不是資料夾（也許是一個連結），為了安全不使用它</translation>
    </message>
    <message>
        <source>临时文件夹 %s 属于别的用户，为了安全不使用它</source>
        <translation>臨時資料夾 %s 屬於別的使用者，為了安全不使用它</translation>
    </message>
    <message>
        <source>无法把临时文件夹 %s 设为私有</source>
        <translation>無法把臨時資料夾 %s 設為私有</translation>
    </message>
    <message>
        <source>。这次运行改用临时文件夹 </source>
        <translation>。這次執行改用臨時資料夾 </translation>
    </message>
    <message>
        <source>设置项的名称不能为空，不能含有换行、“=”或“]”，不能以“[”或“;”开头，开头和结尾也不能是空格：%s</source>
        <translation>設定項的名稱不能為空，不能含有換行、「=」或「]」，不能以「[」或「;」開頭，開頭和結尾也不能是空格：%s</translation>
    </message>
    <message>
        <source>设置值只能是一行文字：%s</source>
        <translation>設定值只能是一行文字：%s</translation>
    </message>
    <message>
        <source>无法建立工作文件夹 %s</source>
        <translation>無法建立工作資料夾 %s</translation>
    </message>
    <message>
        <source>“%s”不是普通文件（是管道、设备或文件夹），不能读取。</source>
        <translation>「%s」不是普通檔案（是管道、裝置或資料夾），不能讀取。</translation>
    </message>
    <message>
        <source>每行字数不能是负数：%s</source>
        <translation>每行字數不能是負數：%s</translation>
    </message>
    <message>
        <source>请输入要搜索的文字。</source>
        <translation>請輸入要搜尋的文字。</translation>
    </message>
    <message>
        <source>这是文字和软件拖存窗口</source>
        <translation>把文字、網址或文字檔拖到這裡儲存</translation>
    </message>
    <message>
        <source>这是自动保存的锁定钮</source>
        <translation>自動儲存開關：按一下切換</translation>
    </message>
    <message>
        <source>一次最多收下 100 个文件，从“%s”起的文件没有收下。</source>
        <translation>一次最多收下 100 個檔案，從「%s」起的檔案沒有收下。</translation>
    </message>
    <message>
        <source>“%s”不在这台电脑上，没有收下。</source>
        <translation>「%s」不在這臺電腦上，沒有收下。</translation>
    </message>
    <message>
        <source>“%s”是文件夹，没有收下；请拖入其中的文字文件。</source>
        <translation>「%s」是資料夾，沒有收下；請拖入其中的文字檔案。</translation>
    </message>
    <message>
        <source>“%s”太大，一次拖入的文字最多 16 MB，没有收下。</source>
        <translation>「%s」太大，一次拖入的文字最多 16 MB，沒有收下。</translation>
    </message>
    <message>
        <source>“%s”不是文字文件（图片或其他二进制文件），没有收下。</source>
        <translation>「%s」不是文字檔案（圖片或其他二進位制檔案），沒有收下。</translation>
    </message>
    <message>
        <source>无法锁定临时文件夹 %s，不能确定是否已有Kestrum在运行，所以这次不启动。</source>
        <translation>無法鎖定臨時資料夾 %s，不能確定是否已有Kestrum在執行，所以這次不啟動。</translation>
    </message>
    <message>
        <source>已经有一个Kestrum在运行（它锁定了临时文件夹 %s），但它没有回应（也许它被暂停了，或它的连接文件被删除了）。两个Kestrum不能共用同一个文件夹，所以这次不启动；请使用正在运行的那一个。</source>
        <translation>已經有一個Kestrum在執行（它鎖定了臨時資料夾 %s），但它沒有回應（也許它被暫停了，或它的連線檔案被刪除了）。兩個Kestrum不能共用同一個資料夾，所以這次不啟動；請使用正在執行的那一個。</translation>
    </message>
    <message>
        <source>这次的文字没有存进类别的文件夹，已保存在本次运行的工作文件 %s 里，退出时会询问是否保存。</source>
        <translation>這次的文字沒有存進類別的資料夾，已儲存在本次執行的工作檔案 %s 裡，結束時會詢問是否儲存。</translation>
    </message>
    <message>
        <source>这段文字有 %s MB，一次最多收下 16 MB，所以没有保存。</source>
        <translation>這段文字有 %s MB，一次最多收下 16 MB，所以沒有儲存。</translation>
    </message>
    <message>
        <source>已经保存在%1<byte value="xd"/>保存目录是%2</source>
        <translation>已經儲存在%1</translation>
    </message>
    <message>
        <source>这次的文字没有存进%1的文件夹：%2</source>
        <translation>這次的文字沒有存進%1的資料夾：%2</translation>
    </message>
    <message>
        <source>这是%1保存目录是%2</source>
        <translation>這是%1儲存目錄是%2</translation>
    </message>
    <message>
        <source>存入%1的文字没有保存好：%2</source>
        <translation>存入%1的文字沒有儲存好：%2</translation>
    </message>
    <message>
        <source>类别名“%1”和已有的类别“%2”只差字母大小写，两者会用同一个设置项，请换一个名字。</source>
        <translation>類別名「%1」和已有的類別「%2」只差字母大小寫，兩者會用同一個設定項，請換一個名字。</translation>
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
        <translation>資料夾是隻讀的</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>磁碟已滿</translation>
    </message>
    <message>
        <source>文件夹不存在（可能已被删除或移走）</source>
        <translation>資料夾不存在（可能已被刪除或移走）</translation>
    </message>
    <message>
        <source>没有写入这个文件夹的权限</source>
        <translation>沒有寫入這個資料夾的許可權</translation>
    </message>
    <message>
        <source>文件名太长</source>
        <translation>檔名太長</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1（%2）</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>文字和下载链接粘贴</source>
        <translation>文字和下載連結貼上</translation>
    </message>
    <message>
        <source>程序换肤</source>
        <translation>程式換膚</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>結束(&amp;X)</translation>
    </message>
    <message>
        <source>以下类别的临时文件中有没有保存过的文字，退出时将被删除：</source>
        <translation>以下類別的臨時檔案中有尚未儲存的文字，結束時將被刪除：</translation>
    </message>
    <message>
        <source>

要把它们保存到各自的类别目录吗？</source>
        <translation>

要把它們儲存到各自的類別目錄嗎？</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>%1

编辑窗口的大小和位置无法保存。不保存它们就退出吗？</source>
        <translation>%1

編輯視窗的大小和位置無法儲存。不儲存它們就結束嗎？</translation>
    </message>
    <message>
        <source>有的全局快捷键不能用，见“程序设置”页。</source>
        <translation>有的全域性快捷鍵不能用，見「程式設定」頁。</translation>
    </message>
    <message>
        <source>没有第%1个类别，文字没有保存。</source>
        <translation>沒有第%1個類別，文字沒有儲存。</translation>
    </message>
    <message>
        <source>没有类别</source>
        <translation>沒有類別</translation>
    </message>
    <message>
        <source>选择类别</source>
        <translation>選擇類別</translation>
    </message>
    <message>
        <source>不能用：要带Ctrl、Alt或Meta键</source>
        <translation>不能用：要帶Ctrl、Alt或Meta鍵</translation>
    </message>
    <message>
        <source>不能用：不认识这个键</source>
        <translation>不能用：不認識這個鍵</translation>
    </message>
    <message>
        <source>不能用：上面已经用了这个键</source>
        <translation>不能用：上面已經用了這個鍵</translation>
    </message>
    <message>
        <source>已被桌面上的其他程序占用，请换一个键</source>
        <translation>已被桌面上的其他程式佔用，請換一個鍵</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>?subject=Kestrum用户的来信</source>
        <translation>?subject=Kestrum使用者的來信</translation>
    </message>
    <message>
        <source>警告：如果文本合并过多，请耐心等待！</source>
        <translation>警告：如果文字合併過多，請耐心等待！</translation>
    </message>
    <message>
        <source>单击看文件内容。</source>
        <translation>按一下看檔案內容。</translation>
    </message>
    <message>
        <source>新建或更改后请按“确认”！</source>
        <translation>新建或更改後請按「確認」！</translation>
    </message>
    <message>
        <source>找不到帮助文件：程序文件夹里没有 tuckpad.chm，使用手册 %1 也不在。</source>
        <translation>找不到說明檔案：程式資料夾裡沒有 tuckpad.chm，使用手冊 %1 也不在。</translation>
    </message>
    <message>
        <source>没有可以打开 %1 的程序。
请安装桌面的打开程序（xdg-utils 的 xdg-open）后再试。</source>
        <translation>沒有可以開啟 %1 的程式。
請安裝桌面的開啟程式（xdg-utils 的 xdg-open）後再試。</translation>
    </message>
    <message>
        <source>请输入新名或新目录后按“确认”。</source>
        <translation>請輸入新名或新目錄後按「確認」。</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>此类别的目录已经被取消，请重新确定。</source>
        <translation>此類別的目錄已經被取消，請重新確定。</translation>
    </message>
    <message>
        <source>更改类别：</source>
        <translation>更改類別：</translation>
    </message>
    <message>
        <source>更改目录：</source>
        <translation>更改目錄：</translation>
    </message>
    <message>
        <source>类别：</source>
        <translation>類別：</translation>
    </message>
    <message>
        <source>默认目录：</source>
        <translation>預設目錄：</translation>
    </message>
    <message>
        <source>新建类别：</source>
        <translation>新建類別：</translation>
    </message>
    <message>
        <source>新建目录：</source>
        <translation>新建目錄：</translation>
    </message>
    <message>
        <source>选择保存目录</source>
        <translation>選擇儲存目錄</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>儲存(&amp;S)</translation>
    </message>
    <message>
        <source>段落重排(&amp;Q)</source>
        <translation>段落重排(&amp;Q)</translation>
    </message>
    <message>
        <source>把内容整理成每行30字数</source>
        <translation>把內容整理成每行30字數</translation>
    </message>
    <message>
        <source>字体设置</source>
        <translation>字型設定</translation>
    </message>
    <message>
        <source>撤消</source>
        <translation>復原</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>複製(&amp;C)</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)</source>
        <translation>貼上(&amp;P)</translation>
    </message>
    <message>
        <source>剪切(&amp;T)</source>
        <translation>剪下(&amp;T)</translation>
    </message>
    <message>
        <source>全选(&amp;L)</source>
        <translation>全選(&amp;L)</translation>
    </message>
    <message>
        <source>全部清除(&amp;D)</source>
        <translation>全部清除(&amp;D)</translation>
    </message>
    <message>
        <source>清除剪贴板内容</source>
        <translation>清除剪貼簿內容</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>保存内容</source>
        <translation>儲存內容</translation>
    </message>
    <message>
        <source>内码转换</source>
        <translation>內碼轉換</translation>
    </message>
    <message>
        <source>简→繁</source>
        <translation>簡→繁</translation>
    </message>
    <message>
        <source>重排</source>
        <translation>重排</translation>
    </message>
    <message>
        <source>段落重排|自行设置请先在右边填写每行字数。</source>
        <translation>段落重排|自行設定請先在右邊填寫每行字數。</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>剪下</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>貼上</translation>
    </message>
    <message>
        <source>段落重排 </source>
        <translation>段落重排 </translation>
    </message>
    <message>
        <source>全部清除</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>没有选中的类别：编辑的内容没有写入类别的临时文件。</source>
        <translation>沒有選中的類別：編輯的內容沒有寫入類別的臨時檔案。</translation>
    </message>
    <message>
        <source>文本文件 (*.TXT *.txt);;网页(*.htm)</source>
        <translation>文字檔案 (*.TXT *.txt);;網頁(*.htm)</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>確認刪除</translation>
    </message>
    <message>
        <source>删除后不可恢复，确认要删除吗？</source>
        <translation>刪除後不可恢復，確認要刪除嗎？</translation>
    </message>
    <message>
        <source> 无法打开。</source>
        <translation> 無法開啟。</translation>
    </message>
    <message>
        <source>文本文件 (*.txt);;网页 (*.htm);;所有文件 (*)</source>
        <translation>文字檔案 (*.txt);;網頁 (*.htm);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>类别框|按右键可以删除类别或调整类别上下顺序。</source>
        <translation>類別框|按右鍵可以刪除類別或調整類別上下順序。</translation>
    </message>
    <message>
        <source>浏览所有文件</source>
        <translation>瀏覽所有檔案</translation>
    </message>
    <message>
        <source>类别设置</source>
        <translation>類別設定</translation>
    </message>
    <message>
        <source>类别:</source>
        <translation>類別：</translation>
    </message>
    <message>
        <source>可在此填入新的类别名</source>
        <translation>可在此填入新的類別名</translation>
    </message>
    <message>
        <source>浏览目录并确认...</source>
        <translation>瀏覽目錄並確認...</translation>
    </message>
    <message>
        <source>类别、目录改变|点击此处更改类别目录并自动添加新类别或对应目录。</source>
        <translation>類別、目錄改變|點選此處更改類別目錄並自動新增新類別或對應目錄。</translation>
    </message>
    <message>
        <source>加入合并列表</source>
        <translation>加入合併列表</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>合併</translation>
    </message>
    <message>
        <source>清除合并列表</source>
        <translation>清除合併列表</translation>
    </message>
    <message>
        <source>文件合并</source>
        <translation>檔案合併</translation>
    </message>
    <message>
        <source>声音提示</source>
        <translation>聲音提示</translation>
    </message>
    <message>
        <source>每次自动保存</source>
        <translation>每次自動儲存</translation>
    </message>
    <message>
        <source>登录时启动</source>
        <translation>登入時啟動</translation>
    </message>
    <message>
        <source>文件用UTF-8保存</source>
        <translation>檔案用UTF-8儲存</translation>
    </message>
    <message>
        <source>程序换肤：</source>
        <translation>程式換膚：</translation>
    </message>
    <message>
        <source>程序设置</source>
        <translation>程式設定</translation>
    </message>
    <message>
        <source>每行字数：</source>
        <translation>每行字數：</translation>
    </message>
    <message>
        <source>指重排时每行多少个全角汉字（相当两个英文字母）。</source>
        <translation>指重排時每行多少個全形漢字（相當兩個英文字母）。</translation>
    </message>
    <message>
        <source>选择你需要的每行字数。</source>
        <translation>選擇你需要的每行字數。</translation>
    </message>
    <message>
        <source>|按右键可以编辑、保存内容、整理文件、调整界面等。</source>
        <translation>|按右鍵可以編輯、儲存內容、整理檔案、調整介面等。</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>類別</translation>
    </message>
    <message>
        <source>打开当前类别</source>
        <translation>開啟目前類別</translation>
    </message>
    <message>
        <source>新建类别</source>
        <translation>新建類別</translation>
    </message>
    <message>
        <source>当前类别属性</source>
        <translation>目前類別屬性</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Kestrum帮助</source>
        <translation>Kestrum說明</translation>
    </message>
    <message>
        <source>作者信箱</source>
        <translation>作者信箱</translation>
    </message>
    <message>
        <source>作者主页一</source>
        <translation>作者主頁一</translation>
    </message>
    <message>
        <source>作者主页二</source>
        <translation>作者主頁二</translation>
    </message>
    <message>
        <source>作者主页三</source>
        <translation>作者主頁三</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>转移到</source>
        <translation>轉移到</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>移至最高</source>
        <translation>移至最高</translation>
    </message>
    <message>
        <source>更改类别属性</source>
        <translation>更改類別屬性</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>移到最高</source>
        <translation>移到最高</translation>
    </message>
    <message>
        <source>移到最低</source>
        <translation>移到最低</translation>
    </message>
    <message>
        <source>要找的文字</source>
        <translation>要找的文字</translation>
    </message>
    <message>
        <source>区分大小写</source>
        <translation>區分大小寫</translation>
    </message>
    <message>
        <source>全部搜索</source>
        <translation>全部搜尋</translation>
    </message>
    <message>
        <source>转为繁体字</source>
        <translation>轉為繁體字</translation>
    </message>
    <message>
        <source>转为简体字</source>
        <translation>轉為簡體字</translation>
    </message>
    <message>
        <source>简体繁体都找（头发也找到頭髮）</source>
        <translation>簡體繁體都找（頭髮也找到头发）</translation>
    </message>
    <message>
        <source>类别“%1”的临时文件中有没有保存过的文字，删除类别时将被删除。

要把它保存到类别目录吗？</source>
        <translation>類別「%1」的臨時檔案中有尚未儲存的文字，刪除類別時將被刪除。

要把它儲存到類別目錄嗎？</translation>
    </message>
    <message>
        <source>确认替换</source>
        <translation>確認替換</translation>
    </message>
    <message>
        <source>%1 已经存在。
要替换它吗？</source>
        <translation>%1 已經存在。
要替換它嗎？</translation>
    </message>
    <message>
        <source>简繁转换已取消。</source>
        <translation>簡繁轉換已取消。</translation>
    </message>
    <message>
        <source>简繁转换：已完成 %1%，按 Esc 取消。</source>
        <translation>簡繁轉換：已完成 %1%，按 Esc 取消。</translation>
    </message>
    <message>
        <source>转换期间文字有了改动：转换的结果没有用上。</source>
        <translation>轉換期間文字有了改動：轉換的結果沒有用上。</translation>
    </message>
    <message>
        <source>简繁转换完成。</source>
        <translation>簡繁轉換完成。</translation>
    </message>
    <message>
        <source>这是%1  保存目录是%2</source>
        <translation>這是%1  儲存目錄是%2</translation>
    </message>
    <message>
        <source>这是%1保存目录是%2</source>
        <translation>這是%1儲存目錄是%2</translation>
    </message>
    <message numerus="yes">
        <source>%n 处</source>
        <comment>search hits</comment>
        <translation>
            <numerusform>%n 處</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件</source>
        <comment>files with hits</comment>
        <translation>
            <numerusform>%n 個檔案</numerusform>
        </translation>
    </message>
    <message>
        <source>找到 %1（只显示前 %2 处），%3，用时 %4 毫秒</source>
        <translation>找到 %1（只顯示前 %2 處），%3，耗時 %4 毫秒</translation>
    </message>
    <message>
        <source>找到 %1，%2，用时 %3 毫秒</source>
        <translation>找到 %1，%2，耗時 %3 毫秒</translation>
    </message>
    <message>
        <source>新的快捷键</source>
        <translation>新的快捷鍵</translation>
    </message>
    <message>
        <source>全局快捷键：</source>
        <translation>全域性快捷鍵：</translation>
    </message>
    <message>
        <source>全局快捷键|在任何程序里按这些键，把选中的文字（没有选中时是剪贴板里的文字）保存到类别里。按回车或双击更改，按Delete关闭。</source>
        <translation>全域性快捷鍵|在任何程式裡按這些鍵，把選中的文字（沒有選中時是剪貼簿裡的文字）儲存到類別裡。按回車或雙擊更改，按Delete關閉。</translation>
    </message>
    <message>
        <source>选择类别</source>
        <translation>選擇類別</translation>
    </message>
    <message>
        <source>第%1个类别</source>
        <translation>第%1個類別</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>关</source>
        <translation>關</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>这个桌面不让程序自己占用全局快捷键。可以在桌面的快捷键设置里让它运行“kestrum --capture 2”（存到第2个类别）或“kestrum --choose”。</source>
        <translation>這個桌面不讓程式自己佔用全域性快捷鍵。可以在桌面的快捷鍵設定裡讓它執行「kestrum --capture 2」（存到第2個類別）或「kestrum --choose」。</translation>
    </message>
</context>
<context>
    <name>apptexts</name>
    <message>
        <source>Orrin软件之Kestrum</source>
        <translation>Orrin軟體之Kestrum</translation>
    </message>
    <message>
        <source>Kestrum之编辑与设置窗口     (版本号3.3)</source>
        <translation>Kestrum之編輯與設定視窗     (版本號3.3)</translation>
    </message>
    <message>
        <source>打开编辑与设置窗口</source>
        <translation>開啟編輯與設定視窗</translation>
    </message>
    <message>
        <source>关闭编辑与设置窗口</source>
        <translation>關閉編輯與設定視窗</translation>
    </message>
</context>
</TS>
