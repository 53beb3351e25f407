<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutDlg</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>版本：%1</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Support page</source>
        <translation>技术支持</translation>
    </message>
</context>
<context>
    <name>ConvClientDlg</name>
    <message>
        <source>Add Files</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Output Settings</source>
        <translation>输出设置</translation>
    </message>
    <message>
        <source>Enable OCR (Recognize text in image/scanned PDF)</source>
        <translation>启用 OCR（识别图片/扫描版 PDF 中的文字）</translation>
    </message>
    <message>
        <source>Language for the scanned files:</source>
        <translation>扫描文件的语言：</translation>
    </message>
    <message>
        <source>Activate OCR will slow down the conversion. You can disable it when you convert the ordinary PDF documents.</source>
        <translation>启用 OCR 会降低转换速度。转换普通 PDF 文档时可以关闭它。</translation>
    </message>
    <message>
        <source>Save files into the source folder</source>
        <translation>保存到源文件所在文件夹</translation>
    </message>
    <message>
        <source>Custom Settings</source>
        <translation>自定义文件夹</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Open PDF File</source>
        <translation>打开 PDF 文件</translation>
    </message>
    <message>
        <source>Open Image File</source>
        <translation>打开图片文件</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>打开文件夹</translation>
    </message>
    <message>
        <source>Drop PDF files or folders here, or add them with the &quot;Add Files&quot; button.</source>
        <translation>将 PDF 文件或文件夹拖放到这里，或点击“添加文件”按钮添加。</translation>
    </message>
    <message>
        <source>Drop image files or folders here, or add them with the &quot;Add Files&quot; button.</source>
        <translation>将图片文件或文件夹拖放到这里，或点击“添加文件”按钮添加。</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Total Pages</source>
        <translation>总页数</translation>
    </message>
    <message>
        <source>Selected Pages</source>
        <translation>选择页面</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>File Not Exist</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>Has Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Pages: e.g.(1,3,5,7-10)</source>
        <translation>页码：例如 (1,3,5,7-10)</translation>
    </message>
    <message>
        <source>You may drag &amp; drop the files to this control directly.</source>
        <translation>您可以直接将文件拖放到这里。</translation>
    </message>
    <message>
        <source>The resolution of your file may be too high to convert. (Not enough memory)</source>
        <translation>文件的分辨率可能过高，无法转换。（内存不足）</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Adobe PDF Files (*.pdf)</source>
        <translation>Adobe PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>Images (*.png *.bmp *.jpg)</source>
        <translation>图片 (*.png *.bmp *.jpg)</translation>
    </message>
    <message>
        <source>Language for the pictures:</source>
        <translation>图片的语言：</translation>
    </message>
    <message>
        <source>If you haven&apos;t selected the corresponding language for the pictures, the files after conversion will be full of messy codes.</source>
        <translation>如果没有为图片选择对应的语言，转换后的文件将满是乱码。</translation>
    </message>
    <message>
        <source>Your PDF file is probably produced by scanner. It contains no text info but images only.</source>
        <translation>您的 PDF 文件可能是扫描仪生成的，其中没有文字信息，只有图片。</translation>
    </message>
    <message>
        <source>It is Highly recommended that you should enable Enable OCR (Recognize text in image/scanned PDF).</source>
        <translation>强烈建议您启用“启用 OCR（识别图片/扫描版 PDF 中的文字）”。</translation>
    </message>
    <message>
        <source>Yes, Enable it</source>
        <translation>是，启用</translation>
    </message>
    <message>
        <source>Are you sure to remove the selected items from the list?</source>
        <translation>确定要从列表中移除所选项目吗？</translation>
    </message>
    <message>
        <source>Are you sure to clear all the items from the list?</source>
        <translation>确定要清空列表中的所有项目吗？</translation>
    </message>
    <message>
        <source>Selected page is out of range!</source>
        <translation>所选页面超出范围！</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Are you sure to exit?</source>
        <translation>确定要退出吗？</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>You are not allowed to write it into that output folder.</source>
        <translation>您没有权限写入该输出文件夹。</translation>
    </message>
    <message>
        <source>Are you sure to apply &quot;%1&quot; OCR settings to your images?</source>
        <translation>确定要对图片使用“%1”OCR 设置吗？</translation>
    </message>
    <message>
        <source>Are you sure to apply &quot;%1&quot; OCR settings to your PDF files?</source>
        <translation>确定要对 PDF 文件使用“%1”OCR 设置吗？</translation>
    </message>
    <message>
        <source>Microsoft Office Product is not installed. Please install the latest version of Microsoft Office 2007.</source>
        <translation>未安装 Microsoft Office 产品。请安装 Microsoft Office 2007 或更新版本。</translation>
    </message>
    <message>
        <source>The Microsoft Office product with which we can open the docx, xlsx and pptx, etc. file has not been installed. Would you install it?</source>
        <translation>尚未安装可以打开 docx、xlsx、pptx 等文件的 Microsoft Office 产品。要安装吗？</translation>
    </message>
    <message>
        <source>Some files have already been converted successfully. Do you want to convert them again?</source>
        <translation>部分文件已经转换成功。要再次转换它们吗？</translation>
    </message>
    <message>
        <source>The folder where the output file is saved can&apos;t be created. Please run the program again.</source>
        <translation>无法创建保存输出文件的文件夹。请重新运行本程序。</translation>
    </message>
    <message>
        <source>The specified path does not exist. Do you want to create it?</source>
        <translation>指定的路径不存在。要创建它吗？</translation>
    </message>
    <message>
        <source>Convert PDF to %2 document. The output file format is %1.</source>
        <translation>将 PDF 转换为 %2 文档。输出文件格式为 %1。</translation>
    </message>
    <message>
        <source>In order to open the %1 file format, you should install &lt;b&gt;Office 2007&lt;/b&gt; or above in your PC.</source>
        <translation>要打开 %1 格式的文件，您需要在电脑上安装 &lt;b&gt;Office 2007&lt;/b&gt; 或更高版本。</translation>
    </message>
    <message>
        <source>Latest version of WPS is also available.</source>
        <translation>也可以使用最新版本的 WPS。</translation>
    </message>
    <message>
        <source>If you have &lt;b&gt;Office 2000/XP/2003&lt;/b&gt; only, you must install &amp;quot;Microsoft Office Compatibility Pack for Word, Excel, and PowerPoint File Formats&amp;quot; to read the output files.</source>
        <translation>如果您只有 &lt;b&gt;Office 2000/XP/2003&lt;/b&gt;，必须安装“Microsoft Office Word、Excel 和 PowerPoint 文件格式兼容包”才能阅读输出文件。</translation>
    </message>
    <message>
        <source>You can read the EPUB file in IPad/IPhone/Android/Surface with your favorite book readers.</source>
        <translation>您可以在 iPad/iPhone/Android/Surface 上用喜欢的阅读器阅读 EPUB 文件。</translation>
    </message>
    <message>
        <source>It will export all the texts in the PDF to the TXT file, ignoring all the images &amp; hyper links.</source>
        <translation>将把 PDF 中的全部文字导出到 TXT 文件，忽略所有图片和超链接。</translation>
    </message>
    <message>
        <source>Web masters can publish the HTML files on their web pages so that users don&apos;t have to be bothered with PDF.</source>
        <translation>网站管理员可以把 HTML 文件发布到网页上，用户无需再为 PDF 烦恼。</translation>
    </message>
    <message>
        <source>This function will recognize the texts in images(JPG/PNG/BMP) and export them to a TXT file.</source>
        <translation>此功能将识别图片（JPG/PNG/BMP）中的文字，并导出到 TXT 文件。</translation>
    </message>
    <message>
        <source>The conversion result depends on the quality of the images.</source>
        <translation>转换效果取决于图片的质量。</translation>
    </message>
    <message>
        <source>The clearer the font is, the better conversion result you get.</source>
        <translation>字体越清晰，转换效果越好。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Note!</source>
        <translation>提示！</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>警告！</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Conversion Finished. Total = %1</source>
        <translation>转换完成。总计 = %1</translation>
    </message>
    <message>
        <source>, Successed = %1</source>
        <translation>，成功 = %1</translation>
    </message>
    <message>
        <source>, Failed = %1</source>
        <translation>，失败 = %1</translation>
    </message>
    <message>
        <source>, Skipped = %1</source>
        <translation>，跳过 = %1</translation>
    </message>
    <message>
        <source>.</source>
        <translation>。</translation>
    </message>
</context>
<context>
    <name>LoadingDlg</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Loading ...</source>
        <translation>正在加载……</translation>
    </message>
</context>
<context>
    <name>MCsBugReportDialog</name>
    <message>
        <source>Bug Message</source>
        <translation>错误报告</translation>
    </message>
    <message>
        <source>Program is Crashed</source>
        <translation>程序已崩溃</translation>
    </message>
    <message>
        <source>Please briefly describe how the crash occurred, and then send it to us.</source>
        <translation>请简要描述崩溃是如何发生的，然后发送给我们。</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Upload to Server</source>
        <translation>上传到服务器</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Uploading sends the files shown above, with your description, to %1.</source>
        <translation>上传会把上面显示的文件连同您的描述发送到 %1。</translation>
    </message>
    <message>
        <source>No report server is set up: the report can be saved, not uploaded.</source>
        <translation>未设置报告服务器：报告只能保存，不能上传。</translation>
    </message>
    <message>
        <source>The report server address is not an https address: the report can be saved, not uploaded.</source>
        <translation>报告服务器地址不是 https 地址：报告只能保存，不能上传。</translation>
    </message>
    <message>
        <source>Save Report File</source>
        <translation>保存报告文件</translation>
    </message>
    <message>
        <source>Zip (*.zip)</source>
        <translation>Zip 文件 (*.zip)</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Create report file successfully!</source>
        <translation>报告文件创建成功！</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Create report file failed!</source>
        <translation>报告文件创建失败！</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>正在上传...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Report state successfully!</source>
        <translation>报告发送成功！</translation>
    </message>
    <message>
        <source>User Break!</source>
        <translation>用户已中止！</translation>
    </message>
</context>
<context>
    <name>MCsFileUploader</name>
    <message>
        <source>Network error: %1</source>
        <translation>网络错误：%1</translation>
    </message>
    <message>
        <source>only https addresses are used</source>
        <translation>只使用 https 地址</translation>
    </message>
    <message>
        <source>Error: can&apos;t open file %1</source>
        <translation>错误：无法打开文件 %1</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Veldar</source>
        <translation>Veldar</translation>
    </message>
    <message>
        <source>Veldar already running, please find it on Taskbar or Notify below.</source>
        <translation>Veldar 已在运行，请在任务栏或下方通知区域中找到它。</translation>
    </message>
    <message>
        <source>Duplicated Application Notification</source>
        <translation>重复启动通知</translation>
    </message>
</context>
<context>
    <name>OptionsDlg</name>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Select Language of Program</source>
        <translation>选择程序语言</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>语言：</translation>
    </message>
    <message>
        <source>Watermark Setting</source>
        <translation>水印设置</translation>
    </message>
    <message>
        <source>Label Text:</source>
        <translation>标签文字：</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Convert PDF to Excel</source>
        <translation>将 PDF 转换为 Excel</translation>
    </message>
    <message>
        <source>Each page into a single Excel sheet</source>
        <translation>每页转换为一个 Excel 工作表</translation>
    </message>
    <message>
        <source>Retain the values without formatting</source>
        <translation>保留数值，不保留格式</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Retain the values with formatting</source>
        <translation>保留数值和格式</translation>
    </message>
    <message>
        <source>Combine all pages into a single Excel sheet</source>
        <translation>所有页面合并到一个 Excel 工作表</translation>
    </message>
    <message>
        <source>Only retain table content</source>
        <translation>只保留表格内容</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Extract Images</source>
        <translation>提取图片</translation>
    </message>
    <message>
        <source>Each page of PDF files as an image</source>
        <translation>PDF 文件的每一页保存为一张图片</translation>
    </message>
    <message>
        <source>Extract all images in the PDF files</source>
        <translation>提取 PDF 文件中的所有图片</translation>
    </message>
    <message>
        <source>Image Format</source>
        <translation>图片格式</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>格式：</translation>
    </message>
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>HTML Setting</source>
        <translation>HTML 设置</translation>
    </message>
    <message>
        <source>Ignore Hyperlinks</source>
        <translation>忽略超链接</translation>
    </message>
    <message>
        <source>Image Setting</source>
        <translation>图片设置</translation>
    </message>
    <message>
        <source>Ignore Images</source>
        <translation>忽略图片</translation>
    </message>
    <message>
        <source>EPUB</source>
        <translation>EPUB</translation>
    </message>
    <message>
        <source>Convert PDF to EPUB</source>
        <translation>将 PDF 转换为 EPUB</translation>
    </message>
    <message>
        <source>Text and images to EPUB</source>
        <translation>文字和图片转换为 EPUB</translation>
    </message>
    <message>
        <source>Each page as an image to EPUB</source>
        <translation>每页作为一张图片转换为 EPUB</translation>
    </message>
    <message>
        <source>Book Cover</source>
        <translation>书籍封面</translation>
    </message>
    <message>
        <source>No book cover</source>
        <translation>不添加封面</translation>
    </message>
    <message>
        <source>Add a book cover</source>
        <translation>添加封面</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
    <message>
        <source>Identify and convert scanning images with OCR technology</source>
        <translation>用 OCR 技术识别并转换扫描图片</translation>
    </message>
    <message>
        <source>OCR technology can identify Character from scanning files</source>
        <translation>OCR 技术可以识别扫描文件中的文字</translation>
    </message>
    <message>
        <source>Document Language:</source>
        <translation>文档语言：</translation>
    </message>
    <message>
        <source>Activate OCR will slow down the conversion. You can disable it when you convert the ordinary PDF documents.</source>
        <translation>启用 OCR 会降低转换速度。转换普通 PDF 文档时可以关闭它。</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png *.gif *tif)</source>
        <translation>图片 (*.jpg *.bmp *.png *.gif *tif)</translation>
    </message>
</context>
<context>
    <name>PasswordDlg</name>
    <message>
        <source>Pdf Converter</source>
        <translation>PDF 转换器</translation>
    </message>
    <message>
        <source>Please enter your password for the PDF file.</source>
        <translation>请输入此 PDF 文件的密码。</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>WaitDlg</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Please wait ...</source>
        <translation>请稍候……</translation>
    </message>
</context>
</TS>
