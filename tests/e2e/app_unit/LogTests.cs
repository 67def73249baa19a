using System;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;

namespace Kestavo.Tests {
	// The application's log lines, with standard output pointed at a file or a pipe for each case.
	static class LogTests {
		const int StandardOutput = 1;

		[DllImport ("libc", SetLastError = true)]
		static extern int dup (int descriptor);

		[DllImport ("libc", SetLastError = true)]
		static extern int dup2 (int from, int to);

		[DllImport ("libc", SetLastError = true)]
		static extern int close (int descriptor);

		[DllImport ("libc", SetLastError = true)]
		static extern int pipe (int [] ends);

		[DllImport ("libc", SetLastError = true)]
		static extern int open (string path, int flags, int mode);

		const int WriteOnlyCreateTruncate = 0x1 | 0x40 | 0x200;  // O_WRONLY | O_CREAT | O_TRUNC

		// Runs `write` with standard output on `descriptor`, then puts standard output back.
		static void WithStandardOutput (int descriptor, Action write)
		{
			int saved = dup (StandardOutput);
			if (saved < 0 || dup2 (descriptor, StandardOutput) < 0)
				throw new IOException ("cannot redirect standard output: error " + Marshal.GetLastWin32Error ());
			try {
				write ();
			} finally {
				dup2 (saved, StandardOutput);
				close (saved);
			}
		}

		public static void Lines (Check check)
		{
			// Each line whole, as UTF-8, ended by one newline: also one far longer than a pipe's buffer.
			var lines = new [] { "Kestavo: Main", "", "policy: navigation use file:///caf%C3%A9 (é ✓)", new string ('x', 300000) };
			string path = Path.Combine (Path.GetTempPath (), "kestavo-log-test-" + Guid.NewGuid ().ToString ("N"));
			try {
				int file = open (path, WriteOnlyCreateTruncate, Convert.ToInt32 ("600", 8));
				check.That (file >= 0, "a scratch file is made");
				WithStandardOutput (file, () => {
					foreach (string line in lines)
						AppLog.Line (line);
				});
				close (file);
				byte [] expected = Encoding.UTF8.GetBytes (string.Join ("\n", lines) + "\n");
				byte [] written = File.ReadAllBytes (path);
				check.Equal (expected.Length, written.Length, "bytes written");
				check.That (Convert.ToBase64String (expected) == Convert.ToBase64String (written), "the lines, byte for byte");
			} finally {
				File.Delete (path);
			}

			// A reader that has gone, or no standard output at all: the line is lost and nothing else.
			var ends = new int [2];
			check.That (pipe (ends) == 0, "a pipe is made");
			close (ends [0]);
			bool returned = false;
			WithStandardOutput (ends [1], () => {
				AppLog.Line ("nobody reads this line");
				returned = true;
			});
			close (ends [1]);
			check.That (returned, "a line to a pipe without a reader returns");
			int closed = dup (StandardOutput);
			close (StandardOutput);
			try {
				AppLog.Line ("no standard output");
				check.That (true, "a line without standard output returns");
			} finally {
				dup2 (closed, StandardOutput);
				close (closed);
			}
		}
	}
}
