using System;

using Foundation;
using Kestavo.Bridging;

namespace Kestavo {
	// Hears launch completion and termination from the application object. Its methods fill
	// MethodDef rows 0xe to 0x10 with no row to spare, so it has no handle constructor, and its
	// work is done by AppSession.
	[NativeClass ("AppDelegate")]
	public class AppDelegate : NSObject {
		MainWindowController mainWindowController;

		[NativeSelector ("init")]
		public AppDelegate () : base ()
		{
			AppLog.Line ("AppDelegate: init");
		}

		[NativeSelector ("applicationDidFinishLaunching:")]
		public void DidFinishLaunching (NSNotification notification)
		{
			AppLog.Line ("AppDelegate: applicationDidFinishLaunching:");
			mainWindowController = AppSession.LaunchFinished ();
		}

		[NativeSelector ("applicationWillTerminate:")]
		public void WillTerminate (NSNotification notification)
		{
			AppLog.Line ("AppDelegate: applicationWillTerminate: (main window " + AppSession.WindowState (mainWindowController) + ")");
		}
	}
}
