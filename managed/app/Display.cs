using System;
using System.Runtime.InteropServices;

namespace Kestavo {
	// The X display the toolkit will connect to: checked first, so that a missing one gives our
	// own message rather than the toolkit's uncaught exception.
	public static class Display {
		[DllImport ("libX11.so.6")]
		static extern IntPtr XOpenDisplay (string name);

		[DllImport ("libX11.so.6")]
		static extern int XCloseDisplay (IntPtr display);

		// Null when the display named by DISPLAY can be opened, else what is wrong and what to do.
		public static string Problem ()
		{
			string name = Environment.GetEnvironmentVariable ("DISPLAY");
			if (string.IsNullOrEmpty (name))
				return "no display: DISPLAY is not set; run Kestavo in a graphical session, or start an X server (for example Xvfb :1) and set DISPLAY=:1";
			IntPtr display = XOpenDisplay (name);
			if (display == IntPtr.Zero)
				return "no display: the X display '" + name + "' named by DISPLAY cannot be opened; start that X server or set DISPLAY to one that runs";
			XCloseDisplay (display);
			return null;
		}
	}
}
