using System;
using System.Runtime.InteropServices;
using System.Text;

namespace Kestavo {
	// Every line the application writes: one line each, written whole at once so that nothing is
	// lost when the application object ends the process. Errors go to standard error and the system
	// log. Lines go to the descriptors as UTF-8 through write(2): Console would first set up the
	// locale's encoding and three streams, about a tenth of the instructions of a start-up. A
	// write that fails (its reader gone, say) loses that line and nothing else.
	public static class AppLog {
		const int LogErr = 3;  // LOG_ERR
		const int StandardOutput = 1;
		const int StandardError = 2;
		const int Interrupted = 4;  // EINTR

		static readonly object writing = new object ();

		[DllImport ("libc", EntryPoint = "syslog")]
		static extern void syslog (int priority, string format, string text);

		[DllImport ("libc", SetLastError = true)]
		static extern IntPtr write (int descriptor, IntPtr buffer, UIntPtr count);

		public static void Line (string text)
		{
			Write (StandardOutput, text);
		}

		// An error, and optionally text that explains it (the usage) on standard error only.
		public static void Error (string text, string explanation = null)
		{
			string line = "Kestavo: error: " + text;
			Write (StandardError, line);
			syslog (LogErr, "%s", line);
			if (explanation != null)
				Write (StandardError, explanation);
		}

		// One line, whole: a short write goes on with the rest, and lines of two threads never mix.
		static void Write (int descriptor, string text)
		{
			byte [] line = Encoding.UTF8.GetBytes (text + "\n");
			GCHandle pinned = GCHandle.Alloc (line, GCHandleType.Pinned);
			try {
				IntPtr start = pinned.AddrOfPinnedObject ();
				lock (writing) {
					for (int done = 0; done < line.Length;) {
						long written = write (descriptor, start + done, new UIntPtr ((uint) (line.Length - done))).ToInt64 ();
						if (written > 0)
							done += (int) written;
						else if (written < 0 && Marshal.GetLastWin32Error () == Interrupted)
							continue;
						else
							return;
					}
				}
			} finally {
				pinned.Free ();
			}
		}
	}
}
