using System;
using System.Runtime.InteropServices;

using Foundation;
using Kestavo.Bridging;

namespace AppKit {
	[NativeClass ("NSWindowController")]
	public class NSWindowController : NSResponder {
		static readonly IntPtr initWithWindowNibName = Libobjc.sel_registerName ("initWithWindowNibName:");
		static readonly IntPtr initWithWindowNibPathOwner = Libobjc.sel_registerName ("initWithWindowNibPath:owner:");
		static readonly IntPtr window = Libobjc.sel_registerName ("window");
		static readonly IntPtr showWindow = Libobjc.sel_registerName ("showWindow:");

		public NSWindowController ()
		{
		}

		public NSWindowController (NSCoder coder)
			: base (coder)
		{
		}

		// Loads its window from the interface file of that name.
		public NSWindowController (string windowNibName)
			: base (NSObjectFlag.Empty)
		{
			if (windowNibName == null)
				throw new ArgumentNullException (nameof (windowNibName));
			IntPtr name = NSString.CreateNative (windowNibName);
			try {
				InitializeWith (initWithWindowNibName, name);
			} finally {
				NSString.ReleaseNative (name);
			}
		}

		protected internal NSWindowController (IntPtr handle)
			: base (handle)
		{
		}

		protected NSWindowController (NSObjectFlag flag)
			: base (flag)
		{
		}

		// For derived constructors (after `base (NSObjectFlag.Empty)`): the window comes from the
		// interface file at that path, loaded when it is first asked for. The owner may be the
		// controller itself: it is known to the bridge before the file is loaded.
		protected void InitializeWithWindowNibPath (string windowNibPath, NSObject owner)
		{
			if (windowNibPath == null)
				throw new ArgumentNullException (nameof (windowNibPath));
			if (owner == null)
				throw new ArgumentNullException (nameof (owner));
			IntPtr path = NSString.CreateNative (windowNibPath);
			try {
				InitializeWith (initWithWindowNibPathOwner, path, owner);
			} finally {
				NSString.ReleaseNative (path);
			}
		}

		public NSWindow Window => Runtime.GetNSObject<NSWindow> (Messaging.IntPtr_objc_msgSend (Handle, window));

		public void ShowWindow (NSObject sender)
		{
			Messaging.void_objc_msgSend_IntPtr (Handle, showWindow, sender == null ? IntPtr.Zero : sender.Handle);
		}
	}
}
