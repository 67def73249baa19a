using System;

using AppKit;
using Foundation;
using Kestavo.Bridging;

namespace Kestavo {
	// The application's run, from the command line to the main window, for Program and
	// AppDelegate (whose own metadata rows leave no room for helpers).
	public static class AppSession {
		public static AppOptions Options { get; private set; }

		public static int Run (string [] args)
		{
			AppOptions options;
			string error;
			if (!AppOptions.TryParse (args, out options, out error)) {
				AppLog.Error (error, AppOptions.Usage);
				return 2;
			}
			if (options.ShowHelp) {
				AppLog.Line (AppOptions.Usage);
				return 0;
			}
			if (options.ShowVersion) {
				AppLog.Line ("Kestavo " + AppOptions.Version);
				return 0;
			}
			Options = options;
			AppLog.Line ("Kestavo: Main");
			if (options.ToolkitArguments.Count > 0)
				AppLog.Line ("Kestavo: toolkit arguments: " + string.Join (" ", options.ToolkitArguments));
			string displayProblem = Display.Problem ();
			if (displayProblem != null) {
				AppLog.Error (displayProblem);
				return 1;
			}
			Runtime.Initialize ();
			// Without a window manager (Xvfb) GNUstep draws the window's title bar itself.
			NSUserDefaults.StandardUserDefaults.RegisterDefault ("GSX11HandlesWindowDecorations", "NO");
			NSApplication application = NSApplication.SharedApplication;
			application.Delegate = new AppDelegate ();
			application.Run ();
			return 0;
		}

		static readonly IntPtr isVisible = Libobjc.sel_registerName ("isVisible");

		// "open", "closed", or "never opened" when there is no controller or window.
		public static string WindowState (NSWindowController controller)
		{
			NSWindow window = controller?.Window;
			if (window == null)
				return "never opened";
			return (Messaging.UIntPtr_objc_msgSend (window.Handle, isVisible).ToUInt64 () & 0xff) != 0 ? "open" : "closed";
		}

		// Opens the main window and starts what the options ask for. A failure ends the process
		// with status 1: the application cannot be used without its window.
		public static MainWindowController LaunchFinished ()
		{
			try {
				string interfaceFile = ResourceDirectory.InterfaceFile;
				if (!RealPath.Exists (interfaceFile))
					throw new InvalidOperationException ("the interface file " + interfaceFile + " does not exist");
				var controller = new MainWindowController ();
				NSWindow window = controller.Window;
				if (window == null)
					throw new InvalidOperationException ("the interface file " + interfaceFile + " gave no window");
				controller.ShowWindow (null);
				if (MainPage.WebView == null)
					throw new InvalidOperationException ("the main window shows no page");
				AppLog.Line ("Kestavo: main window shown");
				if (Options != null && Options.ExerciseLinks)
					LinkExercise.Run (MainPage.WebView);
				if (Options != null && Options.QuitAfterSeconds.HasValue) {
					AppLog.Line (string.Format ("Kestavo: quitting in {0} seconds", Options.QuitAfterSeconds.Value));
					NSApplication.SharedApplication.PerformSelector ("terminate:", null, Options.QuitAfterSeconds.Value);
				}
				return controller;
			} catch (Exception e) {
				// Our own failures say what is wrong; anything else keeps its stack for the report.
				AppLog.Error ("cannot open the main window: " + (e is InvalidOperationException ? e.Message : e.ToString ()));
				Environment.Exit (1);
				return null;
			}
		}
	}
}
