// A stream class of the analysed sources is named "Stream".
import java.io.FileInputStream;
import java.io.IOException;

public class SourceStreams {
    static class CountingStream extends FileInputStream {
        CountingStream(String name) throws IOException {
            super(name);
        }
    }

    int total;

    void own(String name) throws IOException {
        CountingStream in = new CountingStream(name); // expect: Stream probably not closed at end of block
        total = in.read();
    }
}
