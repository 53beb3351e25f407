import com.adobe.epubcheck.api.EpubCheck;
import com.adobe.epubcheck.util.DefaultReportImpl;
import java.io.BufferedReader;
import java.io.File;
import java.io.InputStreamReader;

// Checks the books whose paths come on standard input, one per line, in one JVM (starting
// epubcheck once per book costs more than checking it). epubcheck's own messages come first,
// then one line per book: "RESULT <fatal> <errors> <warnings> <path>".
public class EpubcheckBatch {
    public static void main(String[] args) throws Exception {
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in));
        for (String path; (path = in.readLine()) != null;) {
            DefaultReportImpl report = new DefaultReportImpl(path);
            new EpubCheck(new File(path), report).doValidate();
            System.out.println("RESULT " + report.getFatalErrorCount() + " "
                               + report.getErrorCount() + " " + report.getWarningCount() + " "
                               + path);
            System.out.flush();
        }
    }
}
