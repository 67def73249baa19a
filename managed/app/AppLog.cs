using System;
using System.Runtime.InteropServices;

namespace Kestavo {
	// The application's diagnostics: one line each, written at once so that nothing is lost when
	// the application object ends the process. Errors go to standard error and the system log.
	public static class AppLog {
		const int LogErr = 3;  // LOG_ERR

		[DllImport ("libc", EntryPoint = "syslog")]
		static extern void syslog (int priority, string format, string text);

		public static void Line (string text)
		{
			Console.Out.WriteLine (text);
			Console.Out.Flush ();
		}

		public static void Error (string text)
		{
			string line = "Kestavo: error: " + text;
			Console.Error.WriteLine (line);
			Console.Error.Flush ();
			syslog (LogErr, "%s", line);
		}
	}
}
