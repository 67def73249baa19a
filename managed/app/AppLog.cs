using System;
using System.IO;
using System.Runtime.InteropServices;

namespace Kestavo {
	// Every line the application writes: one line each, flushed at once so that nothing is lost
	// when the application object ends the process. Errors go to standard error and the system log.
	public static class AppLog {
		const int LogErr = 3;  // LOG_ERR

		[DllImport ("libc", EntryPoint = "syslog")]
		static extern void syslog (int priority, string format, string text);

		public static void Line (string text)
		{
			Write (Console.Out, text);
		}

		// An error, and optionally text that explains it (the usage) on standard error only.
		public static void Error (string text, string explanation = null)
		{
			string line = "Kestavo: error: " + text;
			Write (Console.Error, line);
			syslog (LogErr, "%s", line);
			if (explanation != null)
				Write (Console.Error, explanation);
		}

		static void Write (TextWriter stream, string text)
		{
			stream.WriteLine (text);
			stream.Flush ();
		}
	}
}
