using System;

using Foundation;
using ObjCRuntime;

namespace Kestavo {
	// Hears launch completion and termination from the application object. Its methods fill
	// MethodDef rows 0xe to 0x10 with no row to spare, so it has no handle constructor, and its
	// work is done by AppSession.
	[Register ("AppDelegate")]
	public class AppDelegate : NSObject {
		MainWindowController mainWindowController;

		[Export ("init")]
		public AppDelegate () : base ()
		{
			Console.WriteLine ("AppDelegate: init");
		}

		[Export ("applicationDidFinishLaunching:")]
		public void DidFinishLaunching (NSNotification notification)
		{
			AppLog.Line ("AppDelegate: applicationDidFinishLaunching:");
			mainWindowController = AppSession.LaunchFinished ();
		}

		[Export ("applicationWillTerminate:")]
		public void WillTerminate (NSNotification notification)
		{
			AppLog.Line ("AppDelegate: applicationWillTerminate: (main window " + AppSession.WindowState (mainWindowController) + ")");
		}
	}
}
