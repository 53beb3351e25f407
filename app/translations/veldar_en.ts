<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AboutDlg</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Home page</translation>
    </message>
    <message>
        <source>Support page</source>
        <translation>Support page</translation>
    </message>
</context>
<context>
    <name>ConvClientDlg</name>
    <message>
        <source>Add Files</source>
        <translation>Add Files</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Output Settings</source>
        <translation>Output Settings</translation>
    </message>
    <message>
        <source>Enable OCR (Recognize text in image/scanned PDF)</source>
        <translation>Enable OCR (Recognize text in image/scanned PDF)</translation>
    </message>
    <message>
        <source>Language for the scanned files:</source>
        <translation>Language for the scanned files:</translation>
    </message>
    <message>
        <source>Activate OCR will slow down the conversion. You can disable it when you convert the ordinary PDF documents.</source>
        <translation>Activate OCR will slow down the conversion. You can disable it when you convert the ordinary PDF documents.</translation>
    </message>
    <message>
        <source>Save files into the source folder</source>
        <translation>Save files into the source folder</translation>
    </message>
    <message>
        <source>Custom Settings</source>
        <translation>Custom Settings</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Open PDF File</source>
        <translation>Open PDF File</translation>
    </message>
    <message>
        <source>Open Image File</source>
        <translation>Open Image File</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>Drop PDF files or folders here, or add them with the &quot;Add Files&quot; button.</source>
        <translation>Drop PDF files or folders here, or add them with the &quot;Add Files&quot; button.</translation>
    </message>
    <message>
        <source>Drop image files or folders here, or add them with the &quot;Add Files&quot; button.</source>
        <translation>Drop image files or folders here, or add them with the &quot;Add Files&quot; button.</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Total Pages</source>
        <translation>Total Pages</translation>
    </message>
    <message>
        <source>Selected Pages</source>
        <translation>Selected Pages</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Skipped</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>File Not Exist</source>
        <translation>File Not Exist</translation>
    </message>
    <message>
        <source>Has Stopped</source>
        <translation>Has Stopped</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Pages: e.g.(1,3,5,7-10)</source>
        <translation>Pages: e.g.(1,3,5,7-10)</translation>
    </message>
    <message>
        <source>You may drag &amp; drop the files to this control directly.</source>
        <translation>You may drag &amp; drop the files to this control directly.</translation>
    </message>
    <message>
        <source>The resolution of your file may be too high to convert. (Not enough memory)</source>
        <translation>The resolution of your file may be too high to convert. (Not enough memory)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Adobe PDF Files (*.pdf)</source>
        <translation>Adobe PDF Files (*.pdf)</translation>
    </message>
    <message>
        <source>Images (*.png *.bmp *.jpg)</source>
        <translation>Images (*.png *.bmp *.jpg)</translation>
    </message>
    <message>
        <source>Language for the pictures:</source>
        <translation>Language for the pictures:</translation>
    </message>
    <message>
        <source>If you haven&apos;t selected the corresponding language for the pictures, the files after conversion will be full of messy codes.</source>
        <translation>If you haven&apos;t selected the corresponding language for the pictures, the files after conversion will be full of messy codes.</translation>
    </message>
    <message>
        <source>Your PDF file is probably produced by scanner. It contains no text info but images only.</source>
        <translation>Your PDF file is probably produced by scanner. It contains no text info but images only.</translation>
    </message>
    <message>
        <source>It is Highly recommended that you should enable Enable OCR (Recognize text in image/scanned PDF).</source>
        <translation>It is Highly recommended that you should enable Enable OCR (Recognize text in image/scanned PDF).</translation>
    </message>
    <message>
        <source>Yes, Enable it</source>
        <translation>Yes, Enable it</translation>
    </message>
    <message>
        <source>Are you sure to remove the selected items from the list?</source>
        <translation>Are you sure to remove the selected items from the list?</translation>
    </message>
    <message>
        <source>Are you sure to clear all the items from the list?</source>
        <translation>Are you sure to clear all the items from the list?</translation>
    </message>
    <message>
        <source>Selected page is out of range!</source>
        <translation>Selected page is out of range!</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Open Directory</translation>
    </message>
    <message>
        <source>Are you sure to exit?</source>
        <translation>Are you sure to exit?</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>You are not allowed to write it into that output folder.</source>
        <translation>You are not allowed to write it into that output folder.</translation>
    </message>
    <message>
        <source>Are you sure to apply &quot;%1&quot; OCR settings to your images?</source>
        <translation>Are you sure to apply &quot;%1&quot; OCR settings to your images?</translation>
    </message>
    <message>
        <source>Are you sure to apply &quot;%1&quot; OCR settings to your PDF files?</source>
        <translation>Are you sure to apply &quot;%1&quot; OCR settings to your PDF files?</translation>
    </message>
    <message>
        <source>Microsoft Office Product is not installed. Please install the latest version of Microsoft Office 2007.</source>
        <translation>Microsoft Office Product is not installed. Please install the latest version of Microsoft Office 2007.</translation>
    </message>
    <message>
        <source>The Microsoft Office product with which we can open the docx, xlsx and pptx, etc. file has not been installed. Would you install it?</source>
        <translation>The Microsoft Office product with which we can open the docx, xlsx and pptx, etc. file has not been installed. Would you install it?</translation>
    </message>
    <message>
        <source>Some files have already been converted successfully. Do you want to convert them again?</source>
        <translation>Some files have already been converted successfully. Do you want to convert them again?</translation>
    </message>
    <message>
        <source>The folder where the output file is saved can&apos;t be created. Please run the program again.</source>
        <translation>The folder where the output file is saved can&apos;t be created. Please run the program again.</translation>
    </message>
    <message>
        <source>The specified path does not exist. Do you want to create it?</source>
        <translation>The specified path does not exist. Do you want to create it?</translation>
    </message>
    <message>
        <source>Convert PDF to %2 document. The output file format is %1.</source>
        <translation>Convert PDF to %2 document. The output file format is %1.</translation>
    </message>
    <message>
        <source>In order to open the %1 file format, you should install &lt;b&gt;Office 2007&lt;/b&gt; or above in your PC.</source>
        <translation>In order to open the %1 file format, you should install &lt;b&gt;Office 2007&lt;/b&gt; or above in your PC.</translation>
    </message>
    <message>
        <source>Latest version of WPS is also available.</source>
        <translation>Latest version of WPS is also available.</translation>
    </message>
    <message>
        <source>If you have &lt;b&gt;Office 2000/XP/2003&lt;/b&gt; only, you must install &amp;quot;Microsoft Office Compatibility Pack for Word, Excel, and PowerPoint File Formats&amp;quot; to read the output files.</source>
        <translation>If you have &lt;b&gt;Office 2000/XP/2003&lt;/b&gt; only, you must install &amp;quot;Microsoft Office Compatibility Pack for Word, Excel, and PowerPoint File Formats&amp;quot; to read the output files.</translation>
    </message>
    <message>
        <source>You can read the EPUB file in IPad/IPhone/Android/Surface with your favorite book readers.</source>
        <translation>You can read the EPUB file in IPad/IPhone/Android/Surface with your favorite book readers.</translation>
    </message>
    <message>
        <source>It will export all the texts in the PDF to the TXT file, ignoring all the images &amp; hyper links.</source>
        <translation>It will export all the texts in the PDF to the TXT file, ignoring all the images &amp; hyper links.</translation>
    </message>
    <message>
        <source>Web masters can publish the HTML files on their web pages so that users don&apos;t have to be bothered with PDF.</source>
        <translation>Web masters can publish the HTML files on their web pages so that users don&apos;t have to be bothered with PDF.</translation>
    </message>
    <message>
        <source>This function will recognize the texts in images(JPG/PNG/BMP) and export them to a TXT file.</source>
        <translation>This function will recognize the texts in images(JPG/PNG/BMP) and export them to a TXT file.</translation>
    </message>
    <message>
        <source>The conversion result depends on the quality of the images.</source>
        <translation>The conversion result depends on the quality of the images.</translation>
    </message>
    <message>
        <source>The clearer the font is, the better conversion result you get.</source>
        <translation>The clearer the font is, the better conversion result you get.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Note!</source>
        <translation>Note!</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Conversion Finished. Total = %1</source>
        <translation>Conversion Finished. Total = %1</translation>
    </message>
    <message>
        <source>, Successed = %1</source>
        <translation>, Successed = %1</translation>
    </message>
    <message>
        <source>, Failed = %1</source>
        <translation>, Failed = %1</translation>
    </message>
    <message>
        <source>, Skipped = %1</source>
        <translation>, Skipped = %1</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>LoadingDlg</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Loading ...</source>
        <translation>Loading ...</translation>
    </message>
</context>
<context>
    <name>MCsBugReportDialog</name>
    <message>
        <source>Bug Message</source>
        <translation>Bug Message</translation>
    </message>
    <message>
        <source>Program is Crashed</source>
        <translation>Program is Crashed</translation>
    </message>
    <message>
        <source>Please briefly describe how the crash occurred, and then send it to us.</source>
        <translation>Please briefly describe how the crash occurred, and then send it to us.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Upload to Server</source>
        <translation>Upload to Server</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Uploading sends the files shown above, with your description, to %1.</source>
        <translation>Uploading sends the files shown above, with your description, to %1.</translation>
    </message>
    <message>
        <source>No report server is set up: the report can be saved, not uploaded.</source>
        <translation>No report server is set up: the report can be saved, not uploaded.</translation>
    </message>
    <message>
        <source>The report server address is not an https address: the report can be saved, not uploaded.</source>
        <translation>The report server address is not an https address: the report can be saved, not uploaded.</translation>
    </message>
    <message>
        <source>Save Report File</source>
        <translation>Save Report File</translation>
    </message>
    <message>
        <source>Zip (*.zip)</source>
        <translation>Zip (*.zip)</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Create report file successfully!</source>
        <translation>Create report file successfully!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Create report file failed!</source>
        <translation>Create report file failed!</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>Uploading...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Report state successfully!</source>
        <translation>Report state successfully!</translation>
    </message>
    <message>
        <source>User Break!</source>
        <translation>User Break!</translation>
    </message>
</context>
<context>
    <name>MCsFileUploader</name>
    <message>
        <source>Network error: %1</source>
        <translation>Network error: %1</translation>
    </message>
    <message>
        <source>only https addresses are used</source>
        <translation>only https addresses are used</translation>
    </message>
    <message>
        <source>Error: can&apos;t open file %1</source>
        <translation>Error: can&apos;t open file %1</translation>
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
        <translation>Veldar already running, please find it on Taskbar or Notify below.</translation>
    </message>
    <message>
        <source>Duplicated Application Notification</source>
        <translation>Duplicated Application Notification</translation>
    </message>
</context>
<context>
    <name>OptionsDlg</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Select Language of Program</source>
        <translation>Select Language of Program</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Watermark Setting</source>
        <translation>Watermark Setting</translation>
    </message>
    <message>
        <source>Label Text:</source>
        <translation>Label Text:</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Convert PDF to Excel</source>
        <translation>Convert PDF to Excel</translation>
    </message>
    <message>
        <source>Each page into a single Excel sheet</source>
        <translation>Each page into a single Excel sheet</translation>
    </message>
    <message>
        <source>Retain the values without formatting</source>
        <translation>Retain the values without formatting</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Retain the values with formatting</source>
        <translation>Retain the values with formatting</translation>
    </message>
    <message>
        <source>Combine all pages into a single Excel sheet</source>
        <translation>Combine all pages into a single Excel sheet</translation>
    </message>
    <message>
        <source>Only retain table content</source>
        <translation>Only retain table content</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Extract Images</source>
        <translation>Extract Images</translation>
    </message>
    <message>
        <source>Each page of PDF files as an image</source>
        <translation>Each page of PDF files as an image</translation>
    </message>
    <message>
        <source>Extract all images in the PDF files</source>
        <translation>Extract all images in the PDF files</translation>
    </message>
    <message>
        <source>Image Format</source>
        <translation>Image Format</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>HTML Setting</source>
        <translation>HTML Setting</translation>
    </message>
    <message>
        <source>Ignore Hyperlinks</source>
        <translation>Ignore Hyperlinks</translation>
    </message>
    <message>
        <source>Image Setting</source>
        <translation>Image Setting</translation>
    </message>
    <message>
        <source>Ignore Images</source>
        <translation>Ignore Images</translation>
    </message>
    <message>
        <source>EPUB</source>
        <translation>EPUB</translation>
    </message>
    <message>
        <source>Convert PDF to EPUB</source>
        <translation>Convert PDF to EPUB</translation>
    </message>
    <message>
        <source>Text and images to EPUB</source>
        <translation>Text and images to EPUB</translation>
    </message>
    <message>
        <source>Each page as an image to EPUB</source>
        <translation>Each page as an image to EPUB</translation>
    </message>
    <message>
        <source>Book Cover</source>
        <translation>Book Cover</translation>
    </message>
    <message>
        <source>No book cover</source>
        <translation>No book cover</translation>
    </message>
    <message>
        <source>Add a book cover</source>
        <translation>Add a book cover</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
    <message>
        <source>Identify and convert scanning images with OCR technology</source>
        <translation>Identify and convert scanning images with OCR technology</translation>
    </message>
    <message>
        <source>OCR technology can identify Character from scanning files</source>
        <translation>OCR technology can identify Character from scanning files</translation>
    </message>
    <message>
        <source>Document Language:</source>
        <translation>Document Language:</translation>
    </message>
    <message>
        <source>Activate OCR will slow down the conversion. You can disable it when you convert the ordinary PDF documents.</source>
        <translation>Activate OCR will slow down the conversion. You can disable it when you convert the ordinary PDF documents.</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png *.gif *tif)</source>
        <translation>Images (*.jpg *.bmp *.png *.gif *tif)</translation>
    </message>
</context>
<context>
    <name>PasswordDlg</name>
    <message>
        <source>Pdf Converter</source>
        <translation>Pdf Converter</translation>
    </message>
    <message>
        <source>Please enter your password for the PDF file.</source>
        <translation>Please enter your password for the PDF file.</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>WaitDlg</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Please wait ...</source>
        <translation>Please wait ...</translation>
    </message>
</context>
</TS>
